#pragma once

#include <QPointF>
#include <QVector>

class QCPAxis;
class QCPGraph;
class QPainter;
class QPainterPath;

namespace olv {

class ChartSeries;

// The line of a line or fast-line series. A line series draws each segment
// in the colour of the point it leads to; where all its points have the
// series' colour, and for a fast-line series, it is an ordinary graph. No
// segment joins the last point of one run to the first of the next. Owned by
// the chart of the axes.
QCPGraph* MakePointGraph(const ChartSeries* series, QCPAxis* key, QCPAxis* value);

// The lines a dense line series draws, sampled per pixel column from its run
// extremes (cost set by the chart's width), a point that is not a number
// between two runs; false where the series draws its points one to one or is
// not a line.
bool SampledLinesOf(const ChartSeries* series, QVector<QPointF>& lines);

// The stretches of finite points, each through its points, as one path: a
// line broken between many runs is drawn in one stroke, not one per run.
QPainterPath StretchesPath(const QVector<QPointF>& lines);

// Draws the path in one stroke with the painter's pen and no brush.
void DrawStretches(QPainter* painter, const QPainterPath& stretches);

}  // namespace olv
