#pragma once

#include <QImage>
#include <QPointF>
#include <QVector>

#include <cstdint>
#include <vector>

class QPainter;

namespace olv {

// A smoothed cosmetic one-pixel line through points many to a pixel column,
// drawn to the pixels Qt's raster painter gives its path of stretches, in a
// time set by the rows its segments cross at a few operations a row.
//
// Why: at many runs each pixel column of a chart's sampled line is a
// full-height zigzag; Qt's cosmetic stroker blends every pixel of every
// segment into the picture on its own, with a clip test, a colour
// multiplication and a blend for each.
//
// How: Qt's stroker steps a steep segment row by row in fixed point (a
// shallow one column by column), and gives each row's two neighbouring
// pixels the shares of full coverage the line's position splits between
// them (the first and last rows, and the half pixel a cap adds at each
// end of a stretch, in proportion to the row's part the segment spans).
// Each share a blends the opaque pen colour over the pixel, so a pixel hit
// with shares a1, a2, ... ends as the colour over what was there with the
// part (1 - a1)(1 - a2)... of it left, whatever the order. The same steps
// are taken here, and each only multiplies that part of its two pixels in a
// byte buffer, as Qt rounds it; the buffer then gives a layer in the pen's
// colour that is drawn over the picture once, under the painter's clip.
class ThinStroke {
public:
    // Draws the line through `points` (in the painter's coordinates; a point
    // that is not a number ends a stretch, a stretch of one point is not
    // drawn) as QPainter::drawPath draws the path of its stretches with the
    // painter's pen. False, drawing nothing, where this drawing does not
    // apply: a painter that scales or rotates, does not smooth, clips to
    // other than one whole-pixel rectangle, blends otherwise than
    // source-over or does not paint pixels of its own; a pen that is not
    // cosmetic, one pixel wide, solid and opaque.
    bool Draw(QPainter* painter, const QVector<QPointF>& points);

private:
    void Segment(double x1, double y1, double x2, double y2, int caps);
    void Steep(int x1, int y1, int x2, int y2, int caps);
    void Shallow(int x1, int y1, int x2, int y2, int caps);
    // Leaves the part `keep` of 255 of the pixel at column x, row y (device pixels) uncovered.
    void Keep(int x, int y, int keep);
    void Touch(int x0, int x1, int y0, int y1);

    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;   // the buffer's pixels on the device
    double xMin_ = 0, xMax_ = 0, yMin_ = 0, yMax_ = 0;  // where the stroker cuts segments
    std::vector<std::uint8_t> kept_;       // per pixel, column by column: the part left uncovered
    std::vector<int> rowTop_, rowBottom_;  // per column: the rows touched, top .. bottom - 1
    std::vector<int> drawnTop_, drawnBottom_;  // per column: the rows the layer holds
    QImage layer_;                             // kept from one drawing to the next
};

}  // namespace olv
