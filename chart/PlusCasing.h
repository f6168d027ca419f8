#pragma once

#include <QImage>
#include <QPointF>
#include <QTransform>
#include <QVector>

#include <cstdint>
#include <vector>

class QPainter;
class QPainterPath;

namespace olv {

// The casing under a light line: the one-pixel line of a path, unsmoothed,
// moved one pixel left, right, up and down, in an opaque colour; drawn as
// Qt draws those four strokes, at the cost of one.
//
// How: an unsmoothed one-pixel line paints whole pixels in one opaque
// colour, so the four strokes paint exactly the pixels next to (left,
// right, above or below) a pixel of the line drawn once. The line is
// stepped once into a byte mask as Qt's cosmetic stroker steps it (fixed
// point, one pixel a row or column, its rules for the pixels where segments
// meet; a path with curves or a closed stretch is stroked into the mask by
// Qt), each pixel of the casing layer is the pen's colour where a neighbour
// in the mask is set, and the layer is drawn over the picture under the
// painter's clip. Its cost is a few operations per pixel the line steps
// through (a nearly vertical segment skips the rows it finds painted in its
// column) and per pixel of the line's bounds within the clip.
class PlusCasing {
public:
    // Draws the casing of `stretches` (in the painter's coordinates) with the
    // painter's pen. False, drawing nothing, where this drawing does not
    // apply: a painter that scales or rotates, smooths, blends otherwise
    // than source-over or does not paint pixels of its own; a pen that is
    // not cosmetic, solid and opaque.
    bool Draw(QPainter* painter, const QPainterPath& stretches);
    // The same for the stretches of finite points of `lines`, a point that
    // is not a number between stretches (the path StretchesPath makes of them).
    bool Draw(QPainter* painter, const QVector<QPointF>& lines);

private:
    // `curved`: the path itself, where it holds curves, for Qt's stroker.
    bool DrawLines(QPainter* painter, const QVector<QPointF>& lines, const QPainterPath* curved);
    bool StrokeMask(const QVector<QPointF>& lines, double dx, double dy, int width, int height,
                    bool caps);

    std::vector<std::uint8_t> mask_;  // the line's pixels, row by row
    // Per column of the mask: a run of rows the stroke has painted there.
    std::vector<int> paintedTop_, paintedBottom_;
    QImage layer_;  // kept from one drawing to the next
};

}  // namespace olv
