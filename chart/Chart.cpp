#include "chart/Chart.h"

#include <QFontMetrics>
#include <QMenu>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "chart/ChartExport.h"
#include "chart/ChartLooks.h"
#include "chart/LabelTicker.h"
#include "chart/LegendLayout.h"
#include "chart/PointBars.h"
#include "chart/PointGraph.h"
#include "desktop/ControlLooks.h"
#include "desktop/GuardedHandler.h"

namespace olv {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The length of a UTF-8 text in UTF-16 code units, as QString counts it:
// one for each character, two for one beyond the basic plane.
int Utf16Length(const std::string& text) {
    // Continuation bytes are skipped and a four-byte lead counts twice: a Latin letter, a Cyrillic
    // letter and an emoji give 1 + 1 + 2 = 4.
    int length = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80) ++length;
        if (byte >= 0xF0) ++length;
    }
    return length;
}

}  // namespace

Chart::Chart(QWidget* parent) : QCustomPlot(parent), yMin_(kInf), yMax_(-kInf) {
    connect(this, &QCustomPlot::beforeReplot, this, &Chart::ApplyRanges);
    connect(this, &QCustomPlot::beforeReplot, this, &Chart::HideLayersUnlessSeen);
    connect(this, &QCustomPlot::afterReplot, this, &Chart::RestoreLayers);
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        RunGuarded([&] {
            const std::unique_ptr<QMenu> menu(ContextMenu());
            menu->exec(mapToGlobal(pos));
        });
    });
}

void Chart::HideLayersUnlessSeen() {
    undrawn_ = !isVisible() && !drawOffScreen_;
    offScreenReplot_ = undrawn_;
    if (!undrawn_) return;
    for (int i = 0; i < layerCount(); ++i) {
        QCPLayer* layer = this->layer(i);
        if (!layer->visible()) continue;
        layer->setVisible(false);
        hiddenLayers_.push_back(layer);
    }
}

void Chart::RestoreLayers() {
    for (QCPLayer* layer : hiddenLayers_) layer->setVisible(true);
    hiddenLayers_.clear();
    offScreenReplot_ = false;
}

void Chart::updateLayout() {
    // A replot off screen draws nothing and needs no layout: the chart is
    // laid out when it is drawn.
    if (offScreenReplot_) return;
    QCustomPlot::updateLayout();
    if (laidOut_) return;
    // The axes' ticks are chosen for the axes' lengths before the layout
    // sets them: a chart's first layout is made twice, so that its first
    // drawing has the ticks of its own size.
    laidOut_ = true;
    QCustomPlot::updateLayout();
}

void Chart::resizeEvent(QResizeEvent* event) {
    // Off screen (a hidden window, or a window being shown, before its
    // charts are) the new size waits for the replot at the show.
    if (isVisible()) {
        QCustomPlot::resizeEvent(event);
        return;
    }
    setViewport(rect());
    undrawn_ = true;
}

void Chart::showEvent(QShowEvent* event) {
    QCustomPlot::showEvent(event);
    // Before the first paint, so that the window never shows a blank chart.
    if (undrawn_) replot(QCustomPlot::rpQueuedRefresh);
}

void Chart::paintEvent(QPaintEvent* event) {
    if (undrawn_) {
        // Painted while off screen (a grab): draw the buffers first.
        drawOffScreen_ = true;
        replot(QCustomPlot::rpQueuedRefresh);
        drawOffScreen_ = false;
    }
    QCustomPlot::paintEvent(event);
    if (!hasFocus()) return;
    // Drawn over the picture on screen only: copies and saves draw the plot
    // anew, without it.
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

void Chart::focusInEvent(QFocusEvent* event) {
    QCustomPlot::focusInEvent(event);
    update();
}

void Chart::focusOutEvent(QFocusEvent* event) {
    QCustomPlot::focusOutEvent(event);
    update();
}

void Chart::SetUp(const QString& title, BackWall wall) {
    title_ = title;
    // Moves the axis rect down a row, leaving cell (0, 0) free for the heading.
    plotLayout()->insertRow(0);
    auto* heading = new QCPTextElement(this, title);
    heading->setTextColor(Qt::blue);
    heading->setFont(font());
    plotLayout()->addElement(0, 0, heading);
    SetUpChartLooks(this, heading, title);
    setBackground(palette().window());
    axisRect()->setBackground(wall == BackWall::White ? QBrush(Qt::white) : QBrush(Qt::NoBrush));
    xAxis->setTicker(QSharedPointer<QCPAxisTicker>(new LabelTicker(
        xAxis, [this](int position) { return LabelAt(position); },
        [this] { return longestLabel_; })));
    xAxis->setTickLabelFont(font());
    yAxis->setTickLabelFont(font());
    legend->setFont(font());
    legend->setVisible(false);
    setNoAntialiasingOnDrag(true);
    // The points' history is kept for the life of the process; redraws use
    // the data as they are, never a copy.
    setPlottingHints(QCP::phCacheLabels);
}

ChartSeries* Chart::AddSeries(const QString& name, SeriesKind kind, const QString& title,
                              Colour colour) {
    auto* series = new ChartSeries(this, name, kind, title, colour);
    const QColor qcolour = ToQColor(colour);
    QCPAbstractPlottable* plottable = nullptr;
    if (kind == SeriesKind::Bar) {
        QCPBars* bars = MakePointBars(series, xAxis, yAxis);
        bars->setWidthType(QCPBars::wtPlotCoords);
        // Positions are 1 apart, so 0.7 leaves a gap of 0.3 between bars.
        bars->setWidth(0.7);
        bars->setBrush(qcolour);
        bars->setPen(QPen(qcolour.darker(150)));
        plottable = bars;
        hasBars_ = true;
    } else {
        QCPGraph* graph = MakePointGraph(series, xAxis, yAxis);
        graph->setLineStyle(QCPGraph::lsLine);
        graph->setScatterStyle(QCPScatterStyle::ssNone);
        graph->setPen(QPen(qcolour, kind == SeriesKind::Line ? 2 : 1));
        plottable = graph;
    }
    plottable->setObjectName(name);
    plottable->setName(title);
    series->SetPlottable(plottable);
    if (title.isEmpty())
        plottable->removeFromLegend();
    else
        ShowLegendBeside(this);
    // The order matters to LabelAt, which asks the series from first to last.
    series_.push_back(series);
    SetUpSeriesLooks(this, series);
    return series;
}

void Chart::BeginRun() {
    for (ChartSeries* series : series_) series->BeginRun();
}

QMenu* Chart::ContextMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("ChartMenu"));
    QAction* copy = menu->addAction(QStringLiteral("Копировать изображение"));
    copy->setObjectName(QStringLiteral("CopyChartImage"));
    connect(copy, &QAction::triggered, this,
            [this] { RunGuarded([this] { CopyChartImage(this); }); });
    QAction* save = menu->addAction(QStringLiteral("Сохранить изображение…"));
    save->setObjectName(QStringLiteral("SaveChartImage"));
    connect(save, &QAction::triggered, this,
            [this] { RunGuarded([this] { SaveChartImageAs(this, title_); }); });
    return menu;
}

void Chart::Append(ChartSeries* series, double value, const std::string& label, Colour colour) {
    // Read before the series takes the point, so the first point lands at x = 0.
    const double x = static_cast<double>(series->Count());
    series->Append(value, label, colour);
    // The casts rely on AddSeries having chosen the plottable by the same kind.
    if (series->Kind() == SeriesKind::Bar)
        static_cast<QCPBars*>(series->Plottable())->addData(x, value);
    else
        static_cast<QCPGraph*>(series->Plottable())->addData(x, value);
    positions_ = std::max(positions_, series->Count());
    // NaN and infinities are still stored but kept out of the bounds, where an infinity would
    // spoil the axis range for good.
    if (std::isfinite(value)) {
        yMin_ = std::min(yMin_, value);
        yMax_ = std::max(yMax_, value);
    }
    longestLabel_ = std::max(longestLabel_, Utf16Length(label));
    replot(QCustomPlot::rpQueuedReplot);
}

QString Chart::LabelAt(int position) const {
    for (const ChartSeries* s : series_)
        if (position >= 0 && position < s->Count()) return s->Label(position);
    return {};
}

bool Chart::AnyMarks() const {
    return std::any_of(series_.begin(), series_.end(),
                       [](const ChartSeries* s) { return s->MarksVisible(); });
}

void Chart::ApplyRanges() {
    if (positions_ == 0) return;
    const double pad = hasBars_ ? 0.5 : 0.0;
    // Five positions with bars give -0.5 to 4.5, so the outer bars fit whole. A single point on
    // lines alone has no width and is widened to -0.5 to 0.5.
    double xLow = -pad, xHigh = positions_ - 1 + pad;
    if (xHigh - xLow < 1) {
        xLow -= 0.5;
        xHigh += 0.5;
    }
    xAxis->setRange(xLow, xHigh);

    double yLow = yMin_, yHigh = yMax_;
    if (yLow > yHigh) {
        yLow = 0;
        yHigh = 1;
    }  // no finite value yet
    // Bars are drawn from zero, so zero must stay in view.
    if (hasBars_) {
        yLow = std::min(yLow, 0.0);
        yHigh = std::max(yHigh, 0.0);
    }
    const double span = yHigh - yLow;
    // A flat series still needs a range: a constant 50 gets a margin of 5, a constant 3 gets 1.
    double margin = span > 0 ? span * 0.05 : std::max(std::abs(yHigh) * 0.1, 1.0);
    // Marks stand over (or under) the bars: leave them a line of room.
    if (AnyMarks() && span > 0) {
        const int height = std::max(axisRect()->height(), 40);
        const double line = QFontMetrics(font()).height() + 4;
        margin = std::max(margin, span * line / std::max(height - 2 * line, 1.0));
    }
    yAxis->setRange(yLow - margin, yHigh + margin);
}

void BeginRun(std::initializer_list<Chart*> charts) {
    for (Chart* chart : charts) chart->BeginRun();
}

void AppendPoint(ChartSeries* series, double value, const std::string& label, Colour colour) {
    // Holds because AddSeries makes the chart the parent of its series.
    static_cast<Chart*>(series->parent())->Append(series, value, label, colour);
}

PointSink PointsOnto(ChartSeries* series) {
    // Captures the bare pointer, so the sink must not be used after the series is gone.
    return [series](double value, const std::string& label, Colour colour) {
        AppendPoint(series, value, label, colour);
    };
}

}  // namespace olv
