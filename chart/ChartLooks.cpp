#include "chart/ChartLooks.h"

#include <qcustomplot.h>

#include <QFont>
#include <QFontMetrics>
#include <QPainterPath>
#include <QPalette>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "chart/ChartSeries.h"
#include "chart/PixelColumns.h"
#include "chart/PlusCasing.h"
#include "chart/PointGraph.h"
#include "core/Colours.h"
#include "desktop/ControlLooks.h"

namespace olv {
namespace {

constexpr const char* kCasingLayer = "olvestraCasing";

double Linear(double channel) {
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const QColor& colour) {
    const QColor c = colour.toRgb();
    return 0.2126 * Linear(c.red()) + 0.7152 * Linear(c.green()) + 0.0722 * Linear(c.blue());
}

// The title broken between words into rows no wider than the room (a word
// wider than the room has a row of its own). The rows keep the title's
// characters, its leading spaces and the spaces between words on one row;
// the spaces at a break are left out.
QString WrappedTitle(const QString& text, const QFontMetrics& metrics, int room) {
    if (metrics.horizontalAdvance(text) <= room) return text;
    const int n = static_cast<int>(text.size());
    const QChar space = QLatin1Char(' ');
    QStringList rows;
    int start = 0;
    while (start < n) {
        int end = -1;
        for (int i = start + 1; i <= n; ++i) {
            if (i < n && !(text[i] == space && text[i - 1] != space)) continue;
            if (end >= 0 && metrics.horizontalAdvance(text.mid(start, i - start)) > room) break;
            end = i;
        }
        rows << text.mid(start, end - start);
        start = end;
        while (start < n && text[start] == space) ++start;
    }
    return rows.join(QLatin1Char('\n'));
}

// The casing under a light line: a graph of the series' own points, drawn
// as its line moved one pixel left, right, up and down, each a one-pixel
// line without smoothing. That covers the band of a line two pixels wider
// than the series' one-pixel line at the cost of four thin lines; a wide
// smoothed line costs a polygon fill per segment, many times more on a long
// line that swings up and down. A dense line's four strokes are drawn, to the
// same pixels, from one (PlusCasing).
class CasingGraph : public QCPGraph {
public:
    CasingGraph(const ChartSeries* series, QCPAxis* key, QCPAxis* value)
        : QCPGraph(key, value), series_(series) {}

protected:
    // A dense series' casing follows the lines the series samples per pixel
    // column, so that its cost, like the series', is set by the chart's width.
    void draw(QCPPainter* painter) override {
        QVector<QPointF> lines;
        const bool sampled = SampledLinesOf(series_, lines);
        if (!sampled) InViewLines(lines);
        dense_ = sampled && series_->Count() >= kDenseCasing * keyAxis()->axisRect()->width();
        painter->setPen(pen());
        painter->setBrush(Qt::NoBrush);
        drawLinePlot(painter, lines);
    }

    void drawLinePlot(QCPPainter* painter, const QVector<QPointF>& lines) const override {
        if (painter->pen().style() == Qt::NoPen || lines.size() < 2) return;
        QPen thin = painter->pen();
        thin.setWidth(0);
        painter->save();
        painter->setPen(thin);
        painter->setAntialiasing(false);
        auto finite = [](const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); };
        if (dense_ && casing_.Draw(painter, lines)) {
            painter->restore();
            return;
        }
        const QPointF offsets[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        if (!series_->RunStarts().empty()) {
            // A line broken between runs: each offset as one path of its stretches.
            const QPainterPath stretches = StretchesPath(lines);
            for (const QPointF& offset : offsets) {
                painter->translate(offset);
                DrawStretches(painter, stretches);
                painter->translate(-offset);
            }
            painter->restore();
            return;
        }
        for (const QPointF& offset : offsets) {
            // Each run of finite points as one polyline.
            for (qsizetype i = 0; i < lines.size();) {
                while (i < lines.size() && !finite(lines[i])) ++i;
                qsizetype end = i;
                while (end < lines.size() && finite(lines[end])) ++end;
                if (end - i >= 2) {
                    painter->translate(offset);
                    painter->drawPolyline(lines.constData() + i, static_cast<int>(end - i));
                    painter->translate(-offset);
                }
                i = end;
            }
        }
        painter->restore();
    }

private:
    // Points to a pixel column from which a casing is drawn in one stroke
    // (PlusCasing) rather than four: with fewer, four strokes cost less
    // than a pass over the pixels.
    static constexpr int kDenseCasing = 4;

    // The series' points in view, in order (a point's x is its index). Where
    // several share a pixel column, the column's first, least, greatest and
    // last value stand for them, as a line through them all would look; a
    // value that is not finite, and the start of a run, breaks the line.
    void InViewLines(QVector<QPointF>& lines) const {
        const QCPRange shown = keyAxis()->range();
        const int first = std::max(0, static_cast<int>(std::floor(shown.lower)) - 1);
        const int end = std::min(series_->Count(), static_cast<int>(std::ceil(shown.upper)) + 2);
        const double gap = std::numeric_limits<double>::quiet_NaN();
        const RunExtremes& values = series_->Values();
        auto px = [this](int i) { return keyAxis()->coordToPixel(i); };
        auto py = [this](double v) { return valueAxis()->coordToPixel(v); };
        auto columnOf = [&](int i) { return static_cast<int>(std::floor(px(i))); };
        const double step = px(1) - px(0);
        int to = 0;  // the end of the stretch being reduced
        auto columnEnd = [&](int i) {
            if (step > 0)
                return ColumnEndFrom(
                    i, i + static_cast<int>(std::ceil((columnOf(i) + 1 - px(i)) / step)), to,
                    columnOf);
            int next = i + 1;
            while (next < to && columnOf(next) == columnOf(i)) ++next;
            return next;
        };
        auto visit = [&](const PixelColumn& c) {
            const double x = px(c.first), firstY = py(values.Value(c.first));
            const double a = py(c.least), b = py(c.greatest);
            const double leastY = std::min(a, b), greatestY = std::max(a, b);
            const double lastY = py(values.Value(c.end - 1));
            lines.push_back({x, firstY});
            if (leastY != firstY) lines.push_back({x, leastY});
            if (greatestY != leastY) lines.push_back({x, greatestY});
            if (lastY != greatestY) lines.push_back({x, lastY});
        };
        // Each stretch of finite values within one run, reduced column by column.
        const std::vector<int>& runStarts = series_->RunStarts();
        auto nextRun = std::upper_bound(runStarts.begin(), runStarts.end(), first);
        for (int from = first; from < end;) {
            if (nextRun != runStarts.end() && *nextRun == from) {
                lines.push_back({gap, gap});
                ++nextRun;
            }
            if (!std::isfinite(values.Value(from))) {
                lines.push_back({gap, gap});
                ++from;
                continue;
            }
            const int runEnd = nextRun != runStarts.end() ? std::min(*nextRun, end) : end;
            to = from + 1;
            if (series_->AllFinite())
                to = runEnd;
            else
                while (to < runEnd && std::isfinite(values.Value(to))) ++to;
            ReducePixelColumns(values, from, to, columnEnd, visit);
            from = to;
        }
    }

    const ChartSeries* series_;
    bool dense_ = false;  // the lines being drawn are dense enough for casing_
    mutable PlusCasing casing_;
};

// A legend entry whose sample line lies on a casing, as the series' line does.
class CasedLegendItem : public QCPPlottableLegendItem {
public:
    CasedLegendItem(QCPLegend* legend, QCPAbstractPlottable* plottable, const QPen& casing)
        : QCPPlottableLegendItem(legend, plottable), casing_(casing) {}

protected:
    void draw(QCPPainter* painter) override {
        // The sample is a line across the middle of the icon at the entry's top left.
        const QRectF icon(rect().topLeft(), parentLegend()->iconSize());
        const double y = icon.top() + icon.height() / 2.0;
        painter->save();
        painter->setClipRect(icon, Qt::IntersectClip);
        painter->setPen(casing_);
        painter->drawLine(QLineF(icon.left(), y, icon.right() + 5, y));
        painter->restore();
        QCPPlottableLegendItem::draw(painter);
    }

private:
    QPen casing_;
};

// Replaces the plottable's legend entry, in its place, by a cased one.
void CaseLegendEntry(QCustomPlot* chart, QCPAbstractPlottable* plottable, const QPen& casing) {
    QCPLegend* legend = chart->legend;
    QCPPlottableLegendItem* old = legend->itemWithPlottable(plottable);
    if (!old) return;
    for (int row = 0; row < legend->rowCount(); ++row) {
        for (int column = 0; column < legend->columnCount(); ++column) {
            if (legend->element(row, column) != old) continue;
            legend->take(old);
            delete old;
            legend->addElement(row, column, new CasedLegendItem(legend, plottable, casing));
            return;
        }
    }
}

// The colour of the thin casing drawn under a series line too light for its
// plot area (white, yellow), and under its legend sample.
QColor CasingColour() { return ToQColor(clGray); }

// The colour of the chart's plot area: its back wall, or where that is
// clear, the chart's background.
QColor PlotAreaColour(const QCustomPlot* chart) {
    const QBrush wall = chart->axisRect()->backgroundBrush();
    if (wall.style() != Qt::NoBrush) return wall.color();
    return chart->palette().color(QPalette::Window);
}

QCPLayer* CasingLayer(QCustomPlot* chart) {
    if (QCPLayer* layer = chart->layer(QString::fromLatin1(kCasingLayer))) return layer;
    chart->addLayer(QString::fromLatin1(kCasingLayer), chart->layer(QStringLiteral("main")),
                    QCustomPlot::limBelow);
    return chart->layer(QString::fromLatin1(kCasingLayer));
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void SetUpChartLooks(QCustomPlot* chart, QCPTextElement* title, const QString& text) {
    chart->setAccessibleName(text.trimmed());
    // The title's room is the chart's width less the title's margins; it is
    // laid out again before a replot when that room or the title's font has
    // changed, so it follows the chart's width.
    auto layOut = [chart, title, text, laidOutRoom = -1, laidOutFont = QFont()]() mutable {
        const QMargins margins = title->margins();
        const int room = std::max(1, chart->width() - margins.left() - margins.right() - 2);
        if (room == laidOutRoom && title->font() == laidOutFont) return;
        laidOutRoom = room;
        laidOutFont = title->font();
        const QString shown = WrappedTitle(text, QFontMetrics(laidOutFont), room);
        if (shown != title->text()) title->setText(shown);
    };
    QObject::connect(chart, &QCustomPlot::beforeReplot, title, std::move(layOut));
    // The legend's frame is drawn on its outer pixels: a margin on the right
    // keeps the right-hand one inside the chart.
    QMargins outer = chart->plotLayout()->margins();
    outer.setRight(std::max(outer.right(), 2));
    chart->plotLayout()->setMargins(outer);
}

void SetUpSeriesLooks(QCustomPlot* chart, ChartSeries* series) {
    auto* graph = qobject_cast<QCPGraph*>(series->Plottable());
    if (!graph) return;
    const QColor colour = ToQColor(series->SeriesColour());
    if (ContrastRatio(colour, PlotAreaColour(chart)) >= kLeastSeriesContrast) return;
    QPen casing(CasingColour(), graph->pen().widthF() + 2);
    auto* under = new CasingGraph(series, chart->xAxis, chart->yAxis);
    under->setObjectName(series->objectName() + QStringLiteral("Casing"));
    under->setLayer(CasingLayer(chart));
    under->setPen(casing);
    under->setLineStyle(QCPGraph::lsLine);
    under->setScatterStyle(QCPScatterStyle::ssNone);
    // No data of its own: it draws its series' points, and so takes no part
    // in the axes' ranges and costs no pass over what the series holds.
    under->removeFromLegend();
    CaseLegendEntry(chart, graph, casing);
}

}  // namespace olv
