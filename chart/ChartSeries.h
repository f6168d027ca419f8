#pragma once

#include <QObject>
#include <QPointF>
#include <QString>
#include <QVector>

#include <string>
#include <utility>
#include <vector>

#include "chart/RunExtremes.h"
#include "core/Colours.h"
#include "core/PackedTexts.h"
#include "core/Sinks.h"

class QCustomPlot;
class QCPAbstractPlottable;

namespace olv {

// Line and bar series draw in their points' colours, a fast-line series in
// its own colour.
enum class SeriesKind { Line, FastLine, Bar };

// One series of a chart: the points appended so far, each with its value,
// label and colour. Its x positions are 0, 1, 2, ... in order of appending;
// the chart's horizontal axis shows the labels at those positions. A point
// keeps its value twice (for the chart's plottable and for its run
// extremes), its label packed, and its colour only where it differs from
// the point's before it.
class ChartSeries : public QObject {
    Q_OBJECT
public:
    ChartSeries(QCustomPlot* chart, const QString& name, SeriesKind kind, const QString& title,
                Colour colour);

    SeriesKind Kind() const { return kind_; }
    QString Title() const { return title_; }
    Colour SeriesColour() const { return colour_; }

    int Count() const { return values_.Count(); }
    double Value(int i) const { return values_.Value(i); }
    QString Label(int i) const { return QString::fromStdString(labels_.At(i)); }
    Colour PointColour(int i) const;

    void Append(double value, const std::string& label, Colour colour);

    const RunExtremes& Values() const { return values_; }
    bool AllFinite() const { return allFinite_; }
    bool OneColour() const { return oneColour_; }  // every point has the first one's colour

    // Bar series: the value written over each bar, hidden while the bars are
    // too narrow for it to be read.
    void SetMarksVisible(bool visible);
    bool MarksVisible() const { return marksVisible_; }

    QCPAbstractPlottable* Plottable() const { return plottable_; }

private:
    SeriesKind kind_;
    QString title_;
    Colour colour_;
    RunExtremes values_;
    PackedTexts labels_;
    std::vector<std::pair<int, Colour>> colourRuns_;  // (first point, colour), by first point
    QCPAbstractPlottable* plottable_ = nullptr;
    bool marksVisible_ = false;
    bool allFinite_ = true;
    bool oneColour_ = true;
};

// The plot area's background: white, or clear, so the window's colour shows.
enum class BackWall { White, Clear };

// Gives a chart laid out in a window its title, its back wall, a legend of
// the titled series, a horizontal axis that shows the points' labels and
// the context menu that copies and saves it (chart/ChartExport.h).
void SetUpChart(QCustomPlot* chart, const QString& title, BackWall wall = BackWall::White);

// Adds a series, named as the window names it (objectName), to a chart set up
// with SetUpChart; series are drawn and listed in the order they are added.
ChartSeries* AddSeries(QCustomPlot* chart, const QString& name, SeriesKind kind,
                       const QString& title, Colour colour);

// A new last point: x is the number of points the series held, y the value.
// Costs O(1); the chart redraws once per turn of the event loop.
void AppendPoint(ChartSeries* series, double value, const std::string& label, Colour colour);

// A sink that appends each point to the series.
PointSink PointsOnto(ChartSeries* series);

// The lines a dense line series draws, sampled per pixel column from its run
// extremes (cost set by the chart's width); false where the series draws its
// points one to one or is not a line.
bool SampledLinesOf(const ChartSeries* series, QVector<QPointF>& lines);

}  // namespace olv
