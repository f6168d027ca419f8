#pragma once

#include <QPointF>
#include <QVector>
#include <memory>

class QCPPainter;

namespace olv {

// A line wider than a pixel through points at least two to a pixel column,
// drawn as Qt draws it segment by segment: each segment a rectangle (its
// square caps included), smoothed by its share of each pixel. Segments of one
// colour add up in a pixel as 1 - (1 - a1)(1 - a2)..., whatever their order, so
// each pixel is worked out once, from the segments that touch it, and the
// line is laid over the plot as one layer. Where a segment spans a pixel
// column's whole width, the column's pixels are covered and no other segment
// is worked out there: the work follows the pixels the line touches, not the
// segments drawn over one another.
class CoverageStroke {
public:
    CoverageStroke();
    ~CoverageStroke();
    CoverageStroke(const CoverageStroke&) = delete;
    CoverageStroke& operator=(const CoverageStroke&) = delete;

    // Draws the line through `points` (in the painter's coordinates) with
    // the painter's pen. False, drawing nothing, where this drawing does not
    // apply: a painter that scales or rotates, or one that does not paint
    // pixels, a pen that is not solid, opaque and square-capped.
    bool Draw(QCPPainter* painter, const QVector<QPointF>& points);

private:
    class Layer;  // the buffers, kept from one drawing to the next
    std::unique_ptr<Layer> layer_;
};

}  // namespace olv
