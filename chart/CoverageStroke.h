#pragma once

#include <QPointF>
#include <QVector>

#include <memory>

class QPainter;

namespace olv {

// A line wider than a pixel through points at least two to a pixel column,
// drawn as Qt's raster painter draws it segment by segment, in a time set by
// the pixels the line touches rather than by its segments.
//
// Why: a chart's line through thousands of points, sampled to at most four
// per pixel column, still has thousands of segments, most of them long and
// nearly vertical and lying over one another. Qt strokes each wide segment
// on its own (an outline, then a smoothed fill), which costs about fifteen
// times this drawing on a full chart; stroked as one polyline it costs far
// more still (one outline polygon of the whole zigzag).
//
// How: each segment is a rectangle, its square caps included, half the pen's
// width to each side of it. A pixel that segments of one opaque colour cover
// by shares a1, a2, ... is drawn by Qt, one segment after another, in the
// colour at coverage 1 - (1 - a1)(1 - a2)..., whatever their order. So the
// line is worked out pixel column by pixel column into a transparent layer:
// for each column the segments touching it (a window over the segments
// sorted by their first column), and for each row of the column the share
// of the pixel each leaves uncovered, multiplied together. A share is the
// rectangle's width within the column on the line through the middle of the
// row (the mean of four lines on a row that holds one of its corners).
// Where a segment spans the column from side to side, those rows are fully
// covered and no other segment is worked out there. Each column is worked
// out into memory of its own, and a band of sixteen columns at a time is
// turned into the layer's rows. The layer, no larger than the line's bounds and the
// painter's clip, is then drawn over the picture once.
class CoverageStroke {
public:
    CoverageStroke();
    ~CoverageStroke();
    CoverageStroke(const CoverageStroke&) = delete;
    CoverageStroke& operator=(const CoverageStroke&) = delete;

    // Draws the line through `points` (in the painter's coordinates; a point
    // that is not a number breaks the line) with the painter's pen. False,
    // drawing nothing, where this drawing does not apply: a painter that
    // scales or rotates, does not smooth, blends otherwise than
    // source-over or does not paint pixels; a pen that is not solid, opaque
    // and square-capped.
    bool Draw(QPainter* painter, const QVector<QPointF>& points);

private:
    class Layer;  // the buffers, kept from one drawing to the next
    std::unique_ptr<Layer> layer_;
};

}  // namespace olv
