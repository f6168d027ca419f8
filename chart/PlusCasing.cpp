#include "chart/PlusCasing.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <utility>

#include "chart/PointGraph.h"

namespace olv {

namespace {

enum Caps { kNoCaps = 0, kCapBegin = 1, kCapEnd = 2 };
// The directions of the stroker's last line (a reversal within a path adds a cap).
enum Direction {
    kNoDirection = 0,
    kTopToBottom = 0x1,
    kBottomToTop = 0x2,
    kLeftToRight = 0x4,
    kRightToLeft = 0x8,
    kVerticalMask = 0x3,
    kHorizontalMask = 0xc
};

int SwapCaps(int caps) { return ((caps & kCapBegin) << 1) | ((caps & kCapEnd) >> 1); }

// An unsmoothed one-pixel line through a path's segments, as Qt's raster
// painter's cosmetic stroker steps it in fixed point: one pixel a row of a
// steep segment (a column of a shallow one), a segment's end pixel not
// painted again by the next, a pixel added where the line turns back.
//
// A dense line's pixel columns are full-height zigzags whose nearly vertical
// segments paint the same pixels over and over: for each column the stroke
// keeps one run of rows it knows are painted there, and a nearly vertical
// segment paints only the rows of each of its columns outside that run. The
// mask's pixels are the same; only the painting of painted pixels is saved.
class AliasedStroke {
public:
    // `paintedTop`, `paintedBottom`: per column of the mask, room for the
    // run of rows known painted (top .. bottom - 1), all empty.
    AliasedStroke(std::uint8_t* mask, int width, int height, int* paintedTop, int* paintedBottom)
        : mask_(mask),
          width_(width),
          height_(height),
          paintedTop_(paintedTop),
          paintedBottom_(paintedBottom) {}

    void StartPath() { last_ = {INT_MIN, INT_MIN}; }

    void Line(double rx1, double ry1, double rx2, double ry2, int caps) {
        if (Clip(rx1, ry1, rx2, ry2)) return;
        int x1 = Fixed(rx1), y1 = Fixed(ry1), x2 = Fixed(rx2), y2 = Fixed(ry2);
        const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
        Point last = last_;
        if (dx < dy) {
            int dir = kTopToBottom;
            const bool swapped = y1 > y2;
            if (swapped) {
                std::swap(y1, y2);
                std::swap(x1, x2);
                caps = SwapCaps(caps);
                dir = kBottomToTop;
            }
            const std::int64_t xinc = (static_cast<std::int64_t>(x2 - x1) << 16) / (y2 - y1);
            std::int64_t x = static_cast<std::int64_t>(x1) * 1024;
            if ((lastDir_ ^ kVerticalMask) == dir) caps |= swapped ? kCapEnd : kCapBegin;
            if (caps & kCapBegin) {
                y1 -= 32;
                x -= xinc >> 1;
            }
            if (caps & kCapEnd) y2 += 32;
            int y = (y1 + 32) >> 6;
            int ys = (y2 + 32) >> 6;
            const int round = xinc > 0 ? 32 : 0;
            if ((caps & kCapBegin) && last_.y == y + 1) ++y;
            if (y != ys) {
                x += (static_cast<std::int64_t>((y << 6) + round - y1) * xinc) >> 6;
                Point first{static_cast<int>(x >> 16), y};
                last = {static_cast<int>((x + (ys - y - 1) * xinc) >> 16), ys - 1};
                if (swapped) std::swap(first, last);
                const bool axisAligned = std::abs(xinc) < (1 << 14);
                if (last_.x > INT_MIN) {
                    if (first.x == last_.x && first.y == last_.y) {
                        if (swapped) {
                            --ys;
                        } else {
                            ++y;
                            x += xinc;
                        }
                    } else if (lastDir_ != dir && (((axisAligned && lastAxisAligned_) &&
                                                    last_.x != first.x && last_.y != first.y) ||
                                                   std::abs(last_.x - first.x) > 1 ||
                                                   std::abs(last_.y - first.y) > 1)) {
                        if (swapped) {
                            ++ys;
                        } else {
                            --y;
                            x -= xinc;
                        }
                    } else if (lastDir_ == dir && std::abs(last_.x - first.x) <= 1 &&
                               std::abs(last_.y - first.y) > 1) {
                        x += xinc >> 1;
                        last.x =
                            static_cast<int>(swapped ? x >> 16 : (x + (ys - y - 1) * xinc) >> 16);
                    }
                }
                lastDir_ = dir;
                lastAxisAligned_ = axisAligned;
                const std::int64_t xLast =
                    x + static_cast<std::int64_t>(std::max(ys - y - 1, 0)) * xinc;
                if (y >= 0 && std::max(ys, y + 1) <= height_ && std::min(x, xLast) >= 0 &&
                    (std::max(x, xLast) >> 16) < width_) {
                    // Every pixel within the mask: no test for each.
                    if (std::abs(xinc) < kNearlyVertical) {
                        FillRows(x, xinc, y, std::max(ys, y + 1));
                    } else {
                        std::uint8_t* row =
                            mask_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
                        do {
                            row[x >> 16] = 0xff;
                            row += width_;
                            x += xinc;
                        } while (++y < ys);
                    }
                } else {
                    do {
                        Paint(static_cast<int>(x >> 16), y);
                        x += xinc;
                    } while (++y < ys);
                }
            }
        } else {
            if (!dx) return;
            int dir = kLeftToRight;
            const bool swapped = x1 > x2;
            if (swapped) {
                std::swap(x1, x2);
                std::swap(y1, y2);
                caps = SwapCaps(caps);
                dir = kRightToLeft;
            }
            const std::int64_t yinc = (static_cast<std::int64_t>(y2 - y1) << 16) / (x2 - x1);
            std::int64_t y = static_cast<std::int64_t>(y1) * 1024;
            if ((lastDir_ ^ kHorizontalMask) == dir) caps |= swapped ? kCapEnd : kCapBegin;
            if (caps & kCapBegin) {
                x1 -= 32;
                y -= yinc >> 1;
            }
            if (caps & kCapEnd) x2 += 32;
            int x = (x1 + 32) >> 6;
            int xs = (x2 + 32) >> 6;
            const int round = yinc > 0 ? 32 : 0;
            if ((caps & kCapBegin) && last_.x == x + 1) ++x;
            if (x != xs) {
                y += (static_cast<std::int64_t>((x << 6) + round - x1) * yinc) >> 6;
                Point first{x, static_cast<int>(y >> 16)};
                last = {xs - 1, static_cast<int>((y + (xs - x - 1) * yinc) >> 16)};
                if (swapped) std::swap(first, last);
                const bool axisAligned = std::abs(yinc) < (1 << 14);
                if (last_.x > INT_MIN) {
                    if (first.x == last_.x && first.y == last_.y) {
                        if (swapped) {
                            --xs;
                        } else {
                            ++x;
                            y += yinc;
                        }
                    } else if (lastDir_ != dir && (((axisAligned && lastAxisAligned_) &&
                                                    last_.x != first.x && last_.y != first.y) ||
                                                   std::abs(last_.x - first.x) > 1 ||
                                                   std::abs(last_.y - first.y) > 1)) {
                        if (swapped) {
                            ++xs;
                        } else {
                            --x;
                            y -= yinc;
                        }
                    } else if (lastDir_ == dir && std::abs(last_.x - first.x) <= 1 &&
                               std::abs(last_.y - first.y) > 1) {
                        y += yinc >> 1;
                        last.y =
                            static_cast<int>(swapped ? y >> 16 : (y + (xs - x - 1) * yinc) >> 16);
                    }
                }
                lastDir_ = dir;
                lastAxisAligned_ = axisAligned;
                do {
                    Paint(x, static_cast<int>(y >> 16));
                    y += yinc;
                } while (++x < xs);
            }
        }
        last_ = last;
    }

private:
    struct Point {
        int x, y;
    };

    static int Fixed(double v) { return static_cast<int>(v * 64.); }

    // A steep segment's step across a row below which it counts as nearly
    // vertical (an eighth of a pixel, in 16.16 fixed point): its rows come in
    // runs of at least eight to a column.
    static constexpr std::int64_t kNearlyVertical = 1 << 13;

    // Rows y .. end - 1 of a steep segment within the mask, at x (16.16
    // fixed point) at row y and xinc more each row, taken as the runs of
    // rows that share a column.
    void FillRows(std::int64_t x, std::int64_t xinc, int y, int end) {
        while (y < end) {
            const std::int64_t column = x >> 16;
            int n = end - y;
            if (xinc > 0)
                n = static_cast<int>(
                    std::min<std::int64_t>(n, (((column + 1) << 16) - x + xinc - 1) / xinc));
            else if (xinc < 0)
                n = static_cast<int>(std::min<std::int64_t>(n, (x - (column << 16)) / -xinc + 1));
            FillColumn(static_cast<int>(column), y, y + n);
            y += n;
            x += xinc * n;
        }
    }

    // Paints rows y0 .. y1 - 1 of column c but those known painted, and
    // keeps the longer run of known painted rows: the one there was, joined
    // to these where they meet, or these.
    void FillColumn(int c, int y0, int y1) {
        int& top = paintedTop_[c];
        int& bottom = paintedBottom_[c];
        std::uint8_t* column = mask_ + c;
        const std::size_t stride = static_cast<std::size_t>(width_);
        auto paint = [&](int from, int to) {
            for (int row = from; row < to; ++row)
                column[static_cast<std::size_t>(row) * stride] = 0xff;
        };
        if (top < bottom && y0 <= bottom && y1 >= top) {
            paint(y0, std::min(y1, top));
            paint(std::max(y0, bottom), y1);
            top = std::min(top, y0);
            bottom = std::max(bottom, y1);
            return;
        }
        paint(y0, y1);
        if (y1 - y0 > bottom - top) {
            top = y0;
            bottom = y1;
        }
    }

    void Paint(int x, int y) {
        if (x >= 0 && x < width_ && y >= 0 && y < height_)
            mask_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                  static_cast<std::size_t>(x)] = 0xff;
    }

    // The stroker's cut of a segment to the picture, a pixel wider each way;
    // true where nothing of it is left. A cut end forgets the last pixel.
    bool Clip(double& x1, double& y1, double& x2, double& y2) {
        const double xMin = -1, xMax = width_ + 1, yMin = -1, yMax = height_ + 1;
        if (x1 < xMin) {
            if (x2 <= xMin) return Clipped();
            y1 += (y2 - y1) / (x2 - x1) * (xMin - x1);
            x1 = xMin;
        } else if (x1 > xMax) {
            if (x2 >= xMax) return Clipped();
            y1 += (y2 - y1) / (x2 - x1) * (xMax - x1);
            x1 = xMax;
        }
        if (x2 < xMin) {
            last_.x = INT_MIN;
            y2 += (y2 - y1) / (x2 - x1) * (xMin - x2);
            x2 = xMin;
        } else if (x2 > xMax) {
            last_.x = INT_MIN;
            y2 += (y2 - y1) / (x2 - x1) * (xMax - x2);
            x2 = xMax;
        }
        if (y1 < yMin) {
            if (y2 <= yMin) return Clipped();
            x1 += (x2 - x1) / (y2 - y1) * (yMin - y1);
            y1 = yMin;
        } else if (y1 > yMax) {
            if (y2 >= yMax) return Clipped();
            x1 += (x2 - x1) / (y2 - y1) * (yMax - y1);
            y1 = yMax;
        }
        if (y2 < yMin) {
            last_.x = INT_MIN;
            x2 += (x2 - x1) / (y2 - y1) * (yMin - y2);
            y2 = yMin;
        } else if (y2 > yMax) {
            last_.x = INT_MIN;
            x2 += (x2 - x1) / (y2 - y1) * (yMax - y2);
            y2 = yMax;
        }
        return false;
    }

    bool Clipped() {
        last_.x = INT_MIN;
        return true;
    }

    std::uint8_t* mask_;
    int width_, height_;
    int* paintedTop_;
    int* paintedBottom_;
    Point last_{INT_MIN, INT_MIN};
    int lastDir_ = kNoDirection;
    bool lastAxisAligned_ = false;
};

}  // namespace

// Calls visit(first, end) for each stretch of at least two finite points.
template <typename Visit>
void ForEachStretch(const QVector<QPointF>& lines, Visit visit) {
    auto finite = [](const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); };
    for (qsizetype i = 0; i < lines.size();) {
        while (i < lines.size() && !finite(lines[i])) ++i;
        qsizetype end = i;
        while (end < lines.size() && finite(lines[end])) ++end;
        if (end - i >= 2) visit(i, end);
        i = end;
    }
}

// The stretches stroked into the mask, each a subpath of Qt's path of them
// (moved by `dx`, `dy` into the mask's pixels); false, painting nothing,
// where a stretch ends where it begins (the stroker then starts from the
// stretch's last segment).
bool PlusCasing::StrokeMask(const QVector<QPointF>& lines, double dx, double dy, int width,
                            int height, bool caps) {
    bool closed = false;
    ForEachStretch(lines, [&](qsizetype i, qsizetype end) {
        closed =
            closed || (lines[i].x() == lines[end - 1].x() && lines[i].y() == lines[end - 1].y());
    });
    if (closed) return false;
    paintedTop_.assign(static_cast<std::size_t>(width), 0);
    paintedBottom_.assign(static_cast<std::size_t>(width), 0);
    AliasedStroke stroke(mask_.data(), width, height, paintedTop_.data(), paintedBottom_.data());
    ForEachStretch(lines, [&](qsizetype i, qsizetype end) {
        stroke.StartPath();
        double x = lines[i].x() + dx, y = lines[i].y() + dy;
        int cap = caps ? kCapBegin : kNoCaps;
        for (qsizetype k = i + 1; k < end; ++k) {
            const double nx = lines[k].x() + dx, ny = lines[k].y() + dy;
            if (caps && k == end - 1) cap |= kCapEnd;
            stroke.Line(x, y, nx, ny, cap);
            x = nx;
            y = ny;
            cap = kNoCaps;
        }
    });
    return true;
}

bool PlusCasing::Draw(QPainter* painter, const QPainterPath& stretches) {
    // A path of straight stretches is drawn as its points; one with curves by Qt's stroker.
    QVector<QPointF> lines;
    lines.reserve(stretches.elementCount());
    const QPointF gap(std::numeric_limits<double>::quiet_NaN(),
                      std::numeric_limits<double>::quiet_NaN());
    for (int i = 0; i < stretches.elementCount(); ++i) {
        const QPainterPath::Element e = stretches.elementAt(i);
        if (!e.isMoveTo() && !e.isLineTo()) return DrawLines(painter, lines, &stretches);
        if (e.isMoveTo() && !lines.isEmpty()) lines.append(gap);
        lines.append(QPointF(e.x, e.y));
    }
    return DrawLines(painter, lines, nullptr);
}

bool PlusCasing::Draw(QPainter* painter, const QVector<QPointF>& lines) {
    return DrawLines(painter, lines, nullptr);
}

bool PlusCasing::DrawLines(QPainter* painter, const QVector<QPointF>& lines,
                           const QPainterPath* curved) {
    const QPen pen = painter->pen();
    const QTransform transform = painter->transform();
    const QPaintDevice* device = painter->device();
    if (transform.type() > QTransform::TxTranslate ||
        painter->testRenderHint(QPainter::Antialiasing) || !device ||
        (device->devType() != QInternal::Image && device->devType() != QInternal::Pixmap &&
         device->devType() != QInternal::Widget) ||
        device->devicePixelRatio() != 1 || !pen.isCosmetic() || pen.style() != Qt::SolidLine ||
        pen.brush().style() != Qt::SolidPattern || pen.color().alpha() != 255 ||
        painter->opacity() != 1 ||
        painter->compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    // The bounds of the path's points, as QPainterPath::controlPointRect gives them.
    QRectF bounds;
    if (curved) {
        bounds = curved->controlPointRect();
    } else {
        double left = std::numeric_limits<double>::infinity(), top = left, right = -left,
               bottom = -left;
        ForEachStretch(lines, [&](qsizetype i, qsizetype end) {
            for (qsizetype k = i; k < end; ++k) {
                left = std::min(left, lines[k].x());
                right = std::max(right, lines[k].x());
                top = std::min(top, lines[k].y());
                bottom = std::max(bottom, lines[k].y());
            }
        });
        if (!(left <= right)) return true;
        bounds = QRectF(left, top, right - left, bottom - top);
    }
    if (curved && curved->isEmpty()) return true;

    // In device pixels: the line's bounds and what the clip leaves visible,
    // two pixels wider each way, so that every visible pixel of the layer
    // has its four neighbours in the mask.
    QRect area = transform.mapRect(bounds).toAlignedRect().adjusted(-2, -2, 2, 2);
    QRect visible(0, 0, device->width(), device->height());
    if (painter->hasClipping())
        visible &= transform.mapRect(painter->clipBoundingRect()).toAlignedRect();
    area &= visible.adjusted(-2, -2, 2, 2);
    if (area.width() < 3 || area.height() < 3) return true;

    const int width = area.width(), height = area.height();
    if (layer_.size() != area.size())
        layer_ = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
    mask_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    // The line in the mask's pixels, as a painter on the mask clipped to it
    // would map it.
    const QTransform toMask = transform * QTransform::fromTranslate(-area.left(), -area.top());
    if (curved || !StrokeMask(lines, toMask.dx(), toMask.dy(), width, height,
                              pen.capStyle() != Qt::FlatCap)) {
        // A path this stroke does not take: Qt's stroker paints the mask.
        QImage mask(area.size(), QImage::Format_ARGB32_Premultiplied);
        mask.fill(Qt::transparent);
        QPainter line(&mask);
        line.setRenderHint(QPainter::Antialiasing, false);
        line.setClipRect(mask.rect());
        line.setTransform(toMask);
        QPen white = pen;
        white.setColor(Qt::white);
        line.setPen(white);
        line.setBrush(Qt::NoBrush);
        line.drawPath(curved ? *curved : StretchesPath(lines));
        line.end();
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(mask.constScanLine(y));
            for (int x = 0; x < width; ++x)
                if (row[x]) mask_[static_cast<std::size_t>(y) * width + x] = 0xff;
        }
    }

    // Each pixel of the layer: the colour where a neighbour is painted in the mask.
    const std::uint32_t colour = qPremultiply(pen.color().rgba());
    for (int y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(layer_.scanLine(y));
        if (y == 0 || y == height - 1) {
            std::fill(out, out + width, 0u);
            continue;
        }
        const std::uint8_t* row = mask_.data() + static_cast<std::size_t>(y) * width;
        const std::uint8_t* above = row - width;
        const std::uint8_t* below = row + width;
        out[0] = out[width - 1] = 0;
        for (int x = 1; x < width - 1; ++x)
            out[x] = (row[x - 1] | row[x + 1] | above[x] | below[x]) ? colour : 0u;
    }

    painter->save();
    painter->resetTransform();
    painter->drawImage(area.topLeft(), layer_);
    painter->restore();
    return true;
}

}  // namespace olv
