#pragma once

#include <qcustomplot.h>

#include <QString>

#include <initializer_list>
#include <string>
#include <vector>

#include "chart/ChartSeries.h"
#include "core/Colours.h"
#include "core/Sinks.h"

class QMenu;

namespace olv {

// The plot area's background: white, or clear, so the window's colour shows.
enum class BackWall { White, Clear };

// A chart of a window: its title, a legend of its titled series, a
// horizontal axis that shows the points' labels, axes that follow the data,
// and the context menu that copies and saves it (chart/ChartExport.h). It
// takes the focus by Tab and by a click, draws a frame in the highlight
// colour while it has the focus (on screen only, never in a copy or a
// save), and its menu opens from the keyboard as any control's does. It
// owns its series, drawn and listed in the order they are added, and knows
// the bounds of their data, kept up to date on every append so that the axes
// follow the data without a pass over it. While it is off screen (a hidden
// window's chart) its replots neither lay it out nor draw; it is laid out
// and drawn when it is shown (before its first paint) or painted off
// screen.
class Chart : public QCustomPlot {
    Q_OBJECT
public:
    explicit Chart(QWidget* parent = nullptr);

    // Gives the chart its title and back wall; once, before any series.
    void SetUp(const QString& title, BackWall wall = BackWall::White);
    QString Title() const { return title_; }

    // Adds a series, named as the window names it (objectName).
    ChartSeries* AddSeries(const QString& name, SeriesKind kind, const QString& title,
                           Colour colour);
    const std::vector<ChartSeries*>& Series() const { return series_; }

    // The points appended from now on start a new run on every series: no
    // line joins them to the points before them.
    void BeginRun();

    // "Копировать изображение" and "Сохранить изображение…"; the caller owns it.
    QMenu* ContextMenu();

    // A new last point of one of this chart's series. Costs O(1); the chart
    // redraws once per turn of the event loop.
    void Append(ChartSeries* series, double value, const std::string& label, Colour colour);

    // The label the horizontal axis shows at a position: the first series'
    // that has a point there.
    QString LabelAt(int position) const;

protected:
    void updateLayout() override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ApplyRanges();
    void HideLayersUnlessSeen();
    void RestoreLayers();
    bool AnyMarks() const;

    QString title_;
    std::vector<ChartSeries*> series_;
    int positions_ = 0;
    double yMin_, yMax_;
    int longestLabel_ = 1;
    bool hasBars_ = false;
    // A replot while the chart is off screen neither lays it out nor draws
    // into its buffers: its layers are hidden for that replot only. The
    // chart is drawn when it is shown, or when it is painted off screen (a
    // grab); copies and saves draw from the data and never need it. A chart
    // not yet replotted counts as undrawn.
    std::vector<QCPLayer*> hiddenLayers_;
    bool undrawn_ = true;
    bool drawOffScreen_ = false;
    bool offScreenReplot_ = false;  // the replot under way draws nothing
    bool laidOut_ = false;
};

// Starts a new run on each chart (Chart::BeginRun).
void BeginRun(std::initializer_list<Chart*> charts);

// A new last point: x is the number of points the series held, y the value.
void AppendPoint(ChartSeries* series, double value, const std::string& label, Colour colour);

// A sink that appends each point to the series.
PointSink PointsOnto(ChartSeries* series);

}  // namespace olv
