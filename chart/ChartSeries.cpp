#include "chart/ChartSeries.h"

#include <qcustomplot.h>

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/ChartExport.h"
#include "chart/ChartLooks.h"
#include "chart/CoverageStroke.h"
#include "core/Conversions.h"
#include "desktop/ControlLooks.h"

namespace olv {
namespace {

constexpr const char* kStateName = "olvestraChartState";
constexpr double kInf = std::numeric_limits<double>::infinity();

// What one chart knows of its series: their order (which decides whose label
// the axis shows), and the bounds of their data, kept up to date on every
// append so that the axes follow the data without a pass over it.
class ChartState : public QObject {
public:
    explicit ChartState(QCustomPlot* chart) : QObject(chart), chart_(chart) {
        setObjectName(QString::fromLatin1(kStateName));
        connect(chart, &QCustomPlot::beforeReplot, this, &ChartState::ApplyRanges);
        if (!Registry().contains(chart)) Registry().insert(chart, this);
    }

    ~ChartState() override {
        if (Registry().value(chart_) == this) Registry().remove(chart_);
    }

    // Found on every appended point: by the chart's address, not by a search
    // of its children.
    static ChartState* Of(const QCustomPlot* chart) { return Registry().value(chart); }

    void Add(ChartSeries* series) {
        series_.push_back(series);
        if (series->Kind() == SeriesKind::Bar) hasBars_ = true;
    }

    bool AnyMarks() const {
        return std::any_of(series_.begin(), series_.end(),
                           [](const ChartSeries* s) { return s->MarksVisible(); });
    }

    void Include(int count, double value, int labelLength) {
        positions_ = std::max(positions_, count);
        if (std::isfinite(value)) {
            yMin_ = std::min(yMin_, value);
            yMax_ = std::max(yMax_, value);
        }
        longestLabel_ = std::max(longestLabel_, labelLength);
        chart_->replot(QCustomPlot::rpQueuedReplot);
    }

    QString LabelAt(int position) const {
        for (const ChartSeries* s : series_)
            if (position >= 0 && position < s->Count()) return s->Label(position);
        return {};
    }

    int LongestLabel() const { return longestLabel_; }

private:
    void ApplyRanges() {
        if (positions_ == 0) return;
        const double pad = hasBars_ ? 0.5 : 0.0;
        double xLow = -pad, xHigh = positions_ - 1 + pad;
        if (xHigh - xLow < 1) {
            xLow -= 0.5;
            xHigh += 0.5;
        }
        chart_->xAxis->setRange(xLow, xHigh);

        double yLow = yMin_, yHigh = yMax_;
        if (yLow > yHigh) {
            yLow = 0;
            yHigh = 1;
        }  // no finite value yet
        if (hasBars_) {
            yLow = std::min(yLow, 0.0);
            yHigh = std::max(yHigh, 0.0);
        }
        const double span = yHigh - yLow;
        double margin = span > 0 ? span * 0.05 : std::max(std::abs(yHigh) * 0.1, 1.0);
        // Marks stand over (or under) the bars: leave them a line of room.
        if (AnyMarks() && span > 0) {
            const int height = std::max(chart_->axisRect()->height(), 40);
            const double line = QFontMetrics(chart_->font()).height() + 4;
            margin = std::max(margin, span * line / std::max(height - 2 * line, 1.0));
        }
        chart_->yAxis->setRange(yLow - margin, yHigh + margin);
    }

    static QHash<const QCustomPlot*, ChartState*>& Registry() {
        static QHash<const QCustomPlot*, ChartState*> registry;
        return registry;
    }

    QCustomPlot* chart_;
    std::vector<ChartSeries*> series_;
    int positions_ = 0;
    double yMin_ = kInf, yMax_ = -kInf;
    int longestLabel_ = 1;
    bool hasBars_ = false;
};

// Ticks at whole positions only, as many as the labels leave room for, each
// showing the label of the point at that position.
class LabelTicker : public QCPAxisTicker {
public:
    LabelTicker(const ChartState* state, const QCPAxis* axis) : state_(state), axis_(axis) {}

protected:
    double getTickStep(const QCPRange& range) override {
        const int room = std::max(1, axis_->axisRect()->width());
        const int labelWidth = state_->LongestLabel() * 7 + 12;
        const double fit = std::max(1.0, std::floor(static_cast<double>(room) / labelWidth));
        const double step = range.size() / std::min<double>(fit, 8.0);
        return std::max(1.0, std::ceil(cleanMantissa(step)));
    }

    QString getTickLabel(double tick, const QLocale&, QChar, int) override {
        return state_->LabelAt(static_cast<int>(std::lround(tick)));
    }

    QVector<double> createTickVector(double tickStep, const QCPRange& range) override {
        QVector<double> ticks;
        for (double t = std::ceil(range.lower / tickStep) * tickStep; t <= range.upper;
             t += tickStep)
            if (t >= 0) ticks.append(t);
        return ticks;
    }

private:
    const ChartState* state_;
    const QCPAxis* axis_;
};

// The length of a UTF-8 text in UTF-16 code units, as QString counts it:
// one for each character, two for one beyond the basic plane.
int Utf16Length(const std::string& text) {
    int length = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80) ++length;
        if (byte >= 0xF0) ++length;
    }
    return length;
}

// The text of a bar's mark: the value with at most three decimals.
QString MarkText(double value) {
    QString text = QString::number(value, 'f', 3);
    while (text.contains(QLatin1Char('.')) &&
           (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
        text.chop(1);
    if (text == QLatin1String("-0")) text = QStringLiteral("0");
    return text.replace(QLatin1Char('.'), QString::fromStdString(DecimalSeparator()));
}

// Bars in their points' colours, with the value over each bar while the bars
// are wide enough for it.
class PointBars : public QCPBars {
public:
    PointBars(const ChartSeries* series, QCPAxis* key, QCPAxis* value)
        : QCPBars(key, value), series_(series) {}

protected:
    void draw(QCPPainter* painter) override {
        if (!keyAxis() || !valueAxis() || data()->isEmpty()) return;
        QCPBarsDataContainer::const_iterator begin, end;
        getVisibleDataBounds(begin, end);
        if (begin == end) return;
        applyDefaultAntialiasingHint(painter);
        // A bar only a few pixels wide would be all outline.
        const bool outlined = getBarRect(begin->key, begin->value).width() >= 4;
        // Neighbours of one colour go to the painter together: the same rectangles
        // in the same order, without a pen and a brush made for each of them.
        QVector<QRectF> bars;
        Colour barsColour = 0;
        auto paintBars = [&] {
            if (bars.isEmpty()) return;
            const QColor colour = ToQColor(barsColour);
            painter->setPen(outlined ? QPen(colour.darker(150)) : QPen(Qt::NoPen));
            painter->setBrush(colour);
            painter->drawRects(bars.constData(), static_cast<int>(bars.size()));
            bars.clear();
        };
        // Where several bars share a pixel column, the column shows their
        // extent as one bar: what the eye sees, at a cost set by the chart's
        // width rather than by the number of bars held.
        const bool dense = std::abs(keyAxis()->coordToPixel(1) - keyAxis()->coordToPixel(0)) < 1;
        if (dense) painter->setAntialiasing(false);
        if (dense && Columns(begin, end, bars)) {
            barsColour = series_->PointColour(static_cast<int>(begin->key));
            if (!FillJoined(painter, bars, ToQColor(barsColour))) paintBars();
            if (series_->MarksVisible()) DrawMarks(painter, begin, end);
            return;
        }
        QRectF column;
        int columnX = std::numeric_limits<int>::min();
        for (auto it = begin; it != end; ++it) {
            const Colour colour = series_->PointColour(static_cast<int>(it->key));
            const QRectF bar = getBarRect(it->key, it->value).normalized();
            if (dense) {
                const int x = static_cast<int>(std::floor(bar.center().x()));
                if (x == columnX && colour == barsColour) {
                    column = column.united(bar);
                    continue;
                }
                if (columnX != std::numeric_limits<int>::min()) bars.append(column);
                columnX = x;
                column = QRectF(x, bar.top(), 1, bar.height());
            }
            if (colour != barsColour) paintBars();
            barsColour = colour;
            if (!dense) bars.append(bar);
        }
        if (dense && columnX != std::numeric_limits<int>::min()) bars.append(column);
        paintBars();
        if (series_->MarksVisible()) DrawMarks(painter, begin, end);
    }

private:
    QRectF Bar(int i) const { return getBarRect(i, series_->Value(i)).normalized(); }
    int CentreColumn(int i) const { return static_cast<int>(std::floor(Bar(i).center().x())); }

    // The rectangles the loop of draw() makes of bars of one colour, eight or
    // more to a pixel column, one per column, found from the first, second
    // and last bar of each column and the extremes of its values: the work
    // follows the columns, not the bars. False where it does not apply.
    bool Columns(QCPBarsDataContainer::const_iterator begin,
                 QCPBarsDataContainer::const_iterator end, QVector<QRectF>& columns) const {
        const QSharedPointer<QCPBarsDataContainer> points = data();
        const int first = static_cast<int>(begin - points->constBegin());
        const int last = static_cast<int>(end - points->constBegin());
        if (!series_->OneColour() || !series_->AllFinite() || series_->Count() != points->size() ||
            begin->key != first || (end - 1)->key != last - 1 ||
            keyAxis()->orientation() != Qt::Horizontal ||
            keyAxis()->scaleType() != QCPAxis::stLinear || keyAxis()->rangeReversed() ||
            barBelow() || barsGroup())
            return false;
        const double origin = keyAxis()->coordToPixel(0);
        const double step = keyAxis()->coordToPixel(1) - origin;
        // With a few bars to a column, the loop over the bars costs less than
        // finding each column's bounds (and at most a few times the width).
        if (!(step > 0) || step > 1.0 / 8) return false;
        const RunExtremes& values = series_->Values();
        for (int i = first; i < last;) {
            const int x = CentreColumn(i);
            // The first bar whose centre lies beyond the column.
            int next =
                std::clamp(static_cast<int>(std::ceil((x + 1 - origin) / step)), i + 1, last);
            while (next > i + 1 && CentreColumn(next - 1) > x) --next;
            while (next < last && CentreColumn(next) <= x) ++next;
            const QRectF bar = Bar(i);
            if (next - i == 1) {
                columns.append(QRectF(x, bar.top(), 1, bar.height()));
            } else {
                const auto [least, greatest] = values.Over(i, next);
                const QRectF high = getBarRect(i, greatest).normalized();
                const QRectF low = getBarRect(i, least).normalized();
                const double top = std::min({bar.top(), high.top(), low.top()});
                const double bottom = std::max({bar.bottom(), high.bottom(), low.bottom()});
                const double left = std::min<double>(x, Bar(i + 1).left());
                const double right = std::max<double>(x + 1, Bar(next - 1).right());
                columns.append(QRectF(left, top, right - left, bottom - top));
            }
            i = next;
        }
        return true;
    }

    // Opaque rectangles filled without smoothing cover the pixels their edges
    // round to. Neighbouring columns that round to the same rows are filled
    // as one rectangle: the same pixels, from a few wide fills instead of
    // one narrow fill per column. False where the painter scales, smooths or
    // blends.
    static bool FillJoined(QCPPainter* painter, const QVector<QRectF>& columns,
                           const QColor& colour) {
        const QTransform transform = painter->transform();
        if (transform.type() > QTransform::TxTranslate || painter->antialiasing() ||
            painter->modes().testFlag(QCPPainter::pmVectorized) || colour.alpha() != 255 ||
            painter->opacity() != 1 ||
            painter->compositionMode() != QPainter::CompositionMode_SourceOver)
            return false;
        QVector<QRect> joined;
        for (const QRectF& column : columns) {
            const QRectF r = transform.mapRect(column);
            int x1 = qRound(r.left()), x2 = qRound(r.right()), y1 = qRound(r.top()),
                y2 = qRound(r.bottom());
            if (x2 < x1) std::swap(x1, x2);
            if (y2 < y1) std::swap(y1, y2);
            if (x1 == x2 || y1 == y2) continue;
            if (!joined.isEmpty()) {
                QRect& last = joined.last();
                if (last.top() == y1 && last.bottom() == y2 - 1 && x1 >= last.left() &&
                    x1 <= last.right() + 1) {
                    last.setRight(std::max(last.right(), x2 - 1));
                    continue;
                }
            }
            joined.append(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
        }
        painter->save();
        painter->resetTransform();
        painter->setPen(Qt::NoPen);
        painter->setBrush(colour);
        painter->drawRects(joined.constData(), static_cast<int>(joined.size()));
        painter->restore();
        return true;
    }

    void DrawMarks(QCPPainter* painter, QCPBarsDataContainer::const_iterator begin,
                   QCPBarsDataContainer::const_iterator end) {
        const double spacing = std::abs(keyAxis()->coordToPixel(1) - keyAxis()->coordToPixel(0));
        const QFontMetrics metrics(painter->font());
        for (auto it = begin; it != end; ++it)
            if (metrics.horizontalAdvance(MarkText(it->value)) + 4 > spacing) return;
        painter->setPen(Qt::black);
        for (auto it = begin; it != end; ++it) {
            const QRectF bar = getBarRect(it->key, it->value);
            const QString text = MarkText(it->value);
            const bool up = it->value >= 0;
            QRectF box(0, 0, metrics.horizontalAdvance(text) + 4, metrics.height());
            box.moveCenter(QPointF(bar.center().x(), 0));
            box.moveTop(up ? bar.top() - box.height() - 2 : bar.bottom() + 2);
            painter->fillRect(box, QColor(255, 255, 225));
            painter->drawText(box, Qt::AlignCenter, text);
        }
    }

    const ChartSeries* series_;
};

// A line in its points' colours: each segment in the colour of the point it
// leads to. Where all points have the series' colour it is an ordinary graph.
class PointGraph : public QCPGraph {
public:
    PointGraph(const ChartSeries* series, QCPAxis* key, QCPAxis* value)
        : QCPGraph(key, value), series_(series) {}

    void NoteColour(Colour c) { uniform_ = uniform_ && c == series_->SeriesColour(); }

protected:
    void draw(QCPPainter* painter) override {
        if (uniform_) {
            QVector<QPointF> lines;
            if (!SampledLines(lines)) return QCPGraph::draw(painter);
            // QCPGraph::draw's steps for a graph with no selection, fill or scatters.
            painter->setBrush(brush());
            painter->setPen(Qt::NoPen);
            drawFill(painter, &lines);
            painter->setPen(pen());
            painter->setBrush(Qt::NoBrush);
            sampled_ = true;
            drawLinePlot(painter, lines);
            sampled_ = false;
            if (selectionDecorator()) selectionDecorator()->drawDecoration(painter, selection());
            return;
        }
        const QSharedPointer<QCPGraphDataContainer> points = data();
        if (!keyAxis() || !valueAxis() || points->size() < 2) return;
        applyDefaultAntialiasingHint(painter);
        QPen segmentPen = pen();
        bool penSet = false;
        Colour penColour = 0;
        QPointF previous = coordsToPixels(points->at(0)->key, points->at(0)->value);
        for (int i = 1; i < points->size(); ++i) {
            const auto d = points->at(i);
            const QPointF p = coordsToPixels(d->key, d->value);
            if (std::isfinite(d->value) && std::isfinite(points->at(i - 1)->value)) {
                const Colour colour = series_->PointColour(i);
                if (!penSet || colour != penColour) {
                    segmentPen.setColor(ToQColor(colour));
                    painter->setPen(segmentPen);
                    penSet = true;
                    penColour = colour;
                }
                painter->drawLine(previous, p);
            }
            previous = p;
        }
    }

    // A line wider than a pixel is drawn segment by segment, as QCustomPlot's
    // fast polylines draw it: stroked in one piece, a long line makes one
    // outline polygon whose filling costs many times more than its segments.
    // A sampled line, many of whose segments lie over one another, is drawn
    // to the same pixels by CoverageStroke. Thin lines take the one-pixel
    // polyline, which is fast as it is.
    void drawLinePlot(QCPPainter* painter, const QVector<QPointF>& lines) const override {
        if (painter->pen().widthF() <= 1) return QCPGraph::drawLinePlot(painter, lines);
        if (painter->pen().style() == Qt::NoPen || painter->pen().color().alpha() == 0) return;
        applyDefaultAntialiasingHint(painter);
        if (sampled_ && stroke_.Draw(painter, lines)) return;
        auto finite = [](const QPointF& p) { return !std::isnan(p.x()) && !std::isnan(p.y()); };
        for (int i = 1; i < lines.size(); ++i)
            if (finite(lines[i - 1]) && finite(lines[i])) painter->drawLine(lines[i - 1], lines[i]);
    }

public:
    // The points QCustomPlot's adaptive sampling draws where the graph holds
    // at least two points per pixel column (first, least, greatest and last
    // of each column, as QCPGraph::getOptimizedLineData picks them), found
    // from the series' run extremes: the work follows the columns, not the
    // points. False where QCPGraph draws the points one to one, or where
    // this reckoning does not apply; QCPGraph::draw then draws the graph.
    bool SampledLines(QVector<QPointF>& lines) const {
        QCPAxis* keyAxis = this->keyAxis();
        QCPAxis* valueAxis = this->valueAxis();
        const QSharedPointer<QCPGraphDataContainer> points = data();
        if (!keyAxis || !valueAxis || keyAxis->range().size() <= 0 || points->isEmpty() ||
            lineStyle() != lsLine || !scatterStyle().isNone() || !selection().isEmpty() ||
            !adaptiveSampling() || keyAxis->orientation() != Qt::Horizontal ||
            keyAxis->scaleType() != QCPAxis::stLinear || keyAxis->pixelOrientation() != 1 ||
            !series_->AllFinite() || series_->Count() != points->size())
            return false;
        QCPGraphDataContainer::const_iterator begin, end;
        getVisibleDataBounds(begin, end, QCPDataRange(0, dataCount()).adjusted(-1, 1));
        if (begin == end) return false;
        const int dataCount = static_cast<int>(end - begin);
        const double keyPixelSpan =
            std::abs(keyAxis->coordToPixel(begin->key) - keyAxis->coordToPixel((end - 1)->key));
        int maxCount = std::numeric_limits<int>::max();
        if (2 * keyPixelSpan + 2 < static_cast<double>(std::numeric_limits<int>::max()))
            maxCount = static_cast<int>(2 * keyPixelSpan + 2);
        if (dataCount < maxCount) return false;

        // Point i has key i: the run of a pixel column ends at the first key
        // at or beyond the column's start key plus a pixel.
        const int first = static_cast<int>(begin - points->constBegin());
        const int last = static_cast<int>(end - points->constBegin());
        if (begin->key != first || (end - 1)->key != last - 1) return false;
        const RunExtremes& values = series_->Values();
        auto startKey = [keyAxis](double key) {
            return keyAxis->pixelToCoord(static_cast<int>(keyAxis->coordToPixel(key)));
        };
        double start = startKey(first);
        double lastEndKey = start;
        const double epsilon =
            std::abs(start - keyAxis->pixelToCoord(keyAxis->coordToPixel(start) + 1.0));
        QVector<QCPGraphData> lineData;
        for (int i = first;;) {
            const double limit = start + epsilon;
            int next = last;
            if (limit < last) next = std::max(i + 1, static_cast<int>(std::ceil(limit)));
            const bool final = next >= last;
            if (next - i >= 2) {
                const auto [least, greatest] = values.Over(i, next);
                if (lastEndKey < start - epsilon)
                    lineData.append(QCPGraphData(start + epsilon * 0.2, values.Value(i)));
                lineData.append(QCPGraphData(start + epsilon * 0.25, least));
                lineData.append(QCPGraphData(start + epsilon * 0.75, greatest));
                if (!final && next > start + epsilon * 2)
                    lineData.append(QCPGraphData(start + epsilon * 0.8, values.Value(next - 1)));
            } else {
                lineData.append(QCPGraphData(i, values.Value(i)));
            }
            if (final) break;
            lastEndKey = next - 1;
            start = startKey(next);
            i = next;
        }
        lines = dataToLines(lineData);
        return true;
    }

private:
    const ChartSeries* series_;
    bool uniform_ = true;
    bool sampled_ = false;  // drawLinePlot draws a sampled line
    mutable CoverageStroke stroke_;
};

// The legend stands to the right of the plot, under the title, not over the data.
void ShowLegendBeside(QCustomPlot* chart) {
    if (chart->legend->visible()) return;
    chart->legend->setVisible(true);
    QCPAxisRect* rect = chart->axisRect();
    chart->axisRect()->insetLayout()->take(chart->legend);
    chart->plotLayout()->take(rect);
    chart->plotLayout()->simplify();
    auto* body = new QCPLayoutGrid;
    chart->plotLayout()->addElement(1, 0, body);
    body->addElement(0, 0, rect);
    // A column of the legend over an empty filler keeps the legend its own height.
    auto* column = new QCPLayoutGrid;
    body->addElement(0, 1, column);
    body->setColumnStretchFactor(1, 0.001);
    body->setColumnSpacing(0);
    column->addElement(0, 0, chart->legend);
    column->addElement(1, 0, new QCPLayoutElement(chart));
    column->setRowStretchFactor(0, 0.001);
    column->setRowSpacing(0);
    chart->legend->setMargins(QMargins(4, 4, 4, 4));
}

}  // namespace

bool SampledLinesOf(const ChartSeries* series, QVector<QPointF>& lines) {
    const auto* graph = dynamic_cast<const PointGraph*>(series->Plottable());
    return graph != nullptr && graph->SampledLines(lines);
}

ChartSeries::ChartSeries(QCustomPlot* chart, const QString& name, SeriesKind kind,
                         const QString& title, Colour colour)
    : QObject(chart), kind_(kind), title_(title), colour_(colour) {
    setObjectName(name);
    const QColor qcolour = ToQColor(colour);
    if (kind == SeriesKind::Bar) {
        auto* bars = new PointBars(this, chart->xAxis, chart->yAxis);
        bars->setWidthType(QCPBars::wtPlotCoords);
        bars->setWidth(0.7);
        bars->setBrush(qcolour);
        bars->setPen(QPen(qcolour.darker(150)));
        plottable_ = bars;
    } else {
        auto* graph = new PointGraph(this, chart->xAxis, chart->yAxis);
        graph->setLineStyle(QCPGraph::lsLine);
        graph->setScatterStyle(QCPScatterStyle::ssNone);
        graph->setPen(QPen(qcolour, kind == SeriesKind::Line ? 2 : 1));
        plottable_ = graph;
    }
    plottable_->setObjectName(name);
    plottable_->setName(title);
    if (title.isEmpty())
        plottable_->removeFromLegend();
    else
        ShowLegendBeside(chart);
}

Colour ChartSeries::PointColour(int i) const {
    const auto after = std::upper_bound(
        colourRuns_.begin(), colourRuns_.end(), i,
        [](int point, const std::pair<int, Colour>& run) { return point < run.first; });
    return std::prev(after)->second;
}

void ChartSeries::Append(double value, const std::string& label, Colour colour) {
    const int index = values_.Count();
    const double x = static_cast<double>(index);
    values_.Append(value);
    allFinite_ = allFinite_ && std::isfinite(value);
    oneColour_ = oneColour_ && (colourRuns_.empty() || colour == colourRuns_.front().second);
    labels_.Append(label);
    if (colourRuns_.empty() || colourRuns_.back().second != colour)
        colourRuns_.emplace_back(index, colour);
    if (kind_ == SeriesKind::Bar)
        static_cast<QCPBars*>(plottable_)->addData(x, value);
    else {
        auto* graph = static_cast<PointGraph*>(plottable_);
        // A fast-line series keeps its own colour whatever its points carry.
        if (kind_ == SeriesKind::Line) graph->NoteColour(colour);
        graph->addData(x, value);
    }
}

void ChartSeries::SetMarksVisible(bool visible) { marksVisible_ = visible; }

void SetUpChart(QCustomPlot* chart, const QString& title, BackWall wall) {
    auto* state = new ChartState(chart);
    chart->plotLayout()->insertRow(0);
    auto* heading = new QCPTextElement(chart, title);
    heading->setTextColor(Qt::blue);
    heading->setFont(chart->font());
    chart->plotLayout()->addElement(0, 0, heading);
    SetUpChartLooks(chart, heading, title);
    chart->setBackground(chart->palette().window());
    chart->axisRect()->setBackground(wall == BackWall::White ? QBrush(Qt::white)
                                                             : QBrush(Qt::NoBrush));
    chart->xAxis->setTicker(QSharedPointer<QCPAxisTicker>(new LabelTicker(state, chart->xAxis)));
    chart->xAxis->setTickLabelFont(chart->font());
    chart->yAxis->setTickLabelFont(chart->font());
    chart->legend->setFont(chart->font());
    chart->legend->setVisible(false);
    chart->setNoAntialiasingOnDrag(true);
    // The points' history is kept for the life of the process; redraws use
    // the data as they are, never a copy.
    chart->setPlottingHints(QCP::phCacheLabels);
    AttachChartExport(chart);
}

ChartSeries* AddSeries(QCustomPlot* chart, const QString& name, SeriesKind kind,
                       const QString& title, Colour colour) {
    auto* series = new ChartSeries(chart, name, kind, title, colour);
    ChartState::Of(chart)->Add(series);
    SetUpSeriesLooks(chart, series);
    return series;
}

PointSink PointsOnto(ChartSeries* series) {
    return [series](double value, const std::string& label, Colour colour) {
        AppendPoint(series, value, label, colour);
    };
}

void AppendPoint(ChartSeries* series, double value, const std::string& label, Colour colour) {
    series->Append(value, label, colour);
    auto* chart = static_cast<QCustomPlot*>(series->parent());
    ChartState::Of(chart)->Include(series->Count(), value, Utf16Length(label));
}

}  // namespace olv
