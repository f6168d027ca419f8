#include "chart/ThinStroke.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "chart/OpaqueRaster.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace olv {
namespace {

enum Caps { kNoCaps = 0, kCapBegin = 1, kCapEnd = 2 };

int SwapCaps(int caps) { return ((caps & kCapBegin) << 1) | ((caps & kCapEnd) >> 1); }

// The part `keep` of 255 of `part`, rounded as Qt's raster blends round it.
inline unsigned Times(unsigned part, unsigned keep) {
    const unsigned t = part * keep;
    return (t + (t >> 8) + 0x80) >> 8;
}

// A coordinate in 26.6 fixed point, as the stroker takes it.
inline int Fixed(double v) { return static_cast<int>(v * 64.); }

// Rows 0 .. n - 1 of two neighbouring columns: at row k the line is at x =
// (at + k step) in 16.16 fixed point (its low 32 bits suffice), the left
// pixel keeping the fraction of 255 that the right one takes.
void KeepColumn(std::uint8_t* left, std::uint8_t* right, int n, std::uint32_t at,
                std::uint32_t step) {
    int k = 0;
#if defined(__SSE2__)
    // k step for the lanes 0..3 and 4..7 (the low 32 bits of each product)
    const __m128i offsetLow = _mm_set_epi32(static_cast<int>(3 * step), static_cast<int>(2 * step),
                                            static_cast<int>(step), 0);
    const __m128i offsetHigh = _mm_add_epi32(offsetLow, _mm_set1_epi32(static_cast<int>(4 * step)));
    const __m128i byte = _mm_set1_epi32(255);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(0x80);
    const __m128i zero = _mm_setzero_si128();
    auto times = [&](__m128i part, __m128i keep) {
        const __m128i t = _mm_mullo_epi16(part, keep);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), half), 8);
    };
    for (; k + 8 <= n; k += 8) {
        const __m128i base =
            _mm_set1_epi32(static_cast<int>(at + static_cast<std::uint32_t>(k) * step));
        const __m128i low = _mm_and_si128(_mm_srli_epi32(_mm_add_epi32(base, offsetLow), 8), byte);
        const __m128i high =
            _mm_and_si128(_mm_srli_epi32(_mm_add_epi32(base, offsetHigh), 8), byte);
        const __m128i a = _mm_packs_epi32(low, high);
        const __m128i l =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(left + k)), zero);
        const __m128i r =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(right + k)), zero);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(left + k), _mm_packus_epi16(times(l, a), zero));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(right + k),
                         _mm_packus_epi16(times(r, _mm_sub_epi16(full, a)), zero));
    }
#endif
    for (; k < n; ++k) {
        const unsigned a = ((at + static_cast<std::uint32_t>(k) * step) >> 8) & 255;
        left[k] = static_cast<std::uint8_t>(Times(left[k], a));
        right[k] = static_cast<std::uint8_t>(Times(right[k], 255 - a));
    }
}

}  // namespace

bool ThinStroke::Draw(QPainter* painter, const QVector<QPointF>& points) {
    const QPen pen = painter->pen();
    const QTransform transform = painter->transform();
    const QPaintDevice* device = painter->device();
    if (!PaintsOpaquePixels(painter) || device->devicePixelRatio() != 1 || !pen.isCosmetic() ||
        (pen.widthF() != 0 && pen.widthF() != 1))
        return false;

    // The pixels the stroker may paint: the device's, within the clip.
    QRect area(0, 0, device->width(), device->height());
    if (painter->hasClipping()) {
        const QRegion clip = painter->clipRegion();
        if (clip.rectCount() > 1) return false;
        // The clip's edges in device pixels, rounded to the nearest as the
        // raster engine places a rectangle moved by a fraction of a pixel.
        const QRectF r = transform.mapRect(painter->clipBoundingRect());
        area &= QRect(QPoint(qRound(r.left()), qRound(r.top())),
                      QPoint(qRound(r.right()) - 1, qRound(r.bottom()) - 1));
    }
    // The stroker cuts each segment to the device, a pixel wider each way.
    xMin_ = -1;
    xMax_ = device->width() + 1;
    yMin_ = -1;
    yMax_ = device->height() + 1;
    if (area.isEmpty()) return true;

    if (area.size() != QSize(width_, height_) || layer_.size() != area.size()) {
        width_ = area.width();
        height_ = area.height();
        kept_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 255);
        layer_ = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
        layer_.fill(Qt::transparent);
        rowTop_.assign(static_cast<std::size_t>(width_), height_);
        rowBottom_.assign(static_cast<std::size_t>(width_), 0);
        drawnTop_.assign(static_cast<std::size_t>(width_), height_);
        drawnBottom_.assign(static_cast<std::size_t>(width_), 0);
    }
    left_ = area.left();
    top_ = area.top();

    // Each stretch as a subpath of QPainter::drawPath: the first segment
    // takes the cap of the stretch's start, the last that of its end, none
    // where the stretch ends where it began.
    const bool drawCaps = pen.capStyle() != Qt::FlatCap;
    // The painter only moves (as QTransform::map moves a point, to the same bits).
    const QPointF shift(transform.dx(), transform.dy());
    auto finite = [](const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); };
    for (qsizetype i = 0; i < points.size();) {
        while (i < points.size() && !finite(points[i])) ++i;
        qsizetype end = i;
        while (end < points.size() && finite(points[end])) ++end;
        if (end - i >= 2) {
            const bool closed =
                points[i].x() == points[end - 1].x() && points[i].y() == points[end - 1].y();
            int caps = !closed && drawCaps ? kCapBegin : kNoCaps;
            QPointF p = points[i] + shift;
            for (qsizetype k = i + 1; k < end; ++k) {
                const QPointF q = points[k] + shift;
                if (!closed && drawCaps && k == end - 1) caps |= kCapEnd;
                Segment(p.x(), p.y(), q.x(), q.y(), caps);
                p = q;
                caps = kNoCaps;
            }
        }
        i = end;
    }

    // The layer: the pen's colour at the coverage each touched pixel took,
    // the pixels of the last drawing that this one leaves untouched cleared.
    // The layer's pixel for each part left uncovered.
    std::array<QRgb, 256> colour;
    for (int k = 0; k < 256; ++k)
        colour[static_cast<std::size_t>(k)] = qPremultiply(
            qRgba(pen.color().red(), pen.color().green(), pen.color().blue(), 255 - k));
    auto* pixels = reinterpret_cast<QRgb*>(layer_.bits());
    const std::size_t stride = static_cast<std::size_t>(layer_.bytesPerLine()) / sizeof(QRgb);
    int first = width_, last = -1, top = height_, bottom = 0;
    for (int c = 0; c < width_; ++c) {
        const std::size_t ci = static_cast<std::size_t>(c);
        const int from = rowTop_[ci], to = rowBottom_[ci];
        const int clearFrom = drawnTop_[ci], clearTo = drawnBottom_[ci];
        QRgb* out = pixels + c;
        auto clear = [&](int rowFrom, int rowTo) {
            QRgb* o = out + static_cast<std::size_t>(rowFrom) * stride;
            for (int row = rowFrom; row < rowTo; ++row, o += stride) *o = 0;
        };
        clear(clearFrom, std::min(clearTo, from));
        clear(std::max(clearFrom, to), clearTo);
        if (from < to) {
            std::uint8_t* kept = kept_.data() + ci * static_cast<std::size_t>(height_);
            QRgb* o = out + static_cast<std::size_t>(from) * stride;
            int row = from;
            for (; row + 4 <= to; row += 4, o += 4 * stride) {
                o[0] = colour[kept[row]];
                o[stride] = colour[kept[row + 1]];
                o[2 * stride] = colour[kept[row + 2]];
                o[3 * stride] = colour[kept[row + 3]];
            }
            for (; row < to; ++row, o += stride) *o = colour[kept[row]];
            std::memset(kept + from, 255, static_cast<std::size_t>(to - from));
            first = std::min(first, c);
            last = c;
            top = std::min(top, from);
            bottom = std::max(bottom, to);
        }
        drawnTop_[ci] = from;
        drawnBottom_[ci] = to;
        rowTop_[ci] = height_;
        rowBottom_[ci] = 0;
    }
    if (last < first) return true;

    painter->save();
    painter->resetTransform();
    painter->drawImage(QPoint(left_ + first, top_ + top), layer_,
                       QRect(first, top, last - first + 1, bottom - top));
    painter->restore();
    return true;
}

// The columns x0 .. x1 and rows y0 .. y1 - 1 (device pixels) hold pixels
// of the segment being drawn: the layer takes them from the buffer.
inline void ThinStroke::Touch(int x0, int x1, int y0, int y1) {
    x0 = std::max(x0, left_) - left_;
    x1 = std::min(x1, left_ + width_ - 1) - left_;
    y0 = std::max(y0, top_) - top_;
    y1 = std::min(y1, top_ + height_) - top_;
    if (y0 >= y1) return;
    for (int c = x0; c <= x1; ++c) {
        const std::size_t ci = static_cast<std::size_t>(c);
        rowTop_[ci] = std::min(rowTop_[ci], y0);
        rowBottom_[ci] = std::max(rowBottom_[ci], y1);
    }
}

inline void ThinStroke::Keep(int x, int y, int keep) {
    if (x < left_ || x >= left_ + width_ || y < top_ || y >= top_ + height_) return;
    std::uint8_t& k =
        kept_[static_cast<std::size_t>(x - left_) * static_cast<std::size_t>(height_) +
              static_cast<std::size_t>(y - top_)];
    k = static_cast<std::uint8_t>(Times(k, static_cast<unsigned>(keep)));
}

// One segment: first cut to the device, a pixel wider each way, as the
// stroker cuts it (nothing is drawn of a segment wholly beyond it).
void ThinStroke::Segment(double x1, double y1, double x2, double y2, int caps) {
    if (x1 < xMin_) {
        if (x2 <= xMin_) return;
        y1 += (y2 - y1) / (x2 - x1) * (xMin_ - x1);
        x1 = xMin_;
    } else if (x1 > xMax_) {
        if (x2 >= xMax_) return;
        y1 += (y2 - y1) / (x2 - x1) * (xMax_ - x1);
        x1 = xMax_;
    }
    if (x2 < xMin_) {
        y2 += (y2 - y1) / (x2 - x1) * (xMin_ - x2);
        x2 = xMin_;
    } else if (x2 > xMax_) {
        y2 += (y2 - y1) / (x2 - x1) * (xMax_ - x2);
        x2 = xMax_;
    }
    if (y1 < yMin_) {
        if (y2 <= yMin_) return;
        x1 += (x2 - x1) / (y2 - y1) * (yMin_ - y1);
        y1 = yMin_;
    } else if (y1 > yMax_) {
        if (y2 >= yMax_) return;
        x1 += (x2 - x1) / (y2 - y1) * (yMax_ - y1);
        y1 = yMax_;
    }
    if (y2 < yMin_) {
        x2 += (x2 - x1) / (y2 - y1) * (yMin_ - y2);
        y2 = yMin_;
    } else if (y2 > yMax_) {
        x2 += (x2 - x1) / (y2 - y1) * (yMax_ - y2);
        y2 = yMax_;
    }
    const int fx1 = Fixed(x1), fy1 = Fixed(y1), fx2 = Fixed(x2), fy2 = Fixed(y2);
    if (std::abs(fx2 - fx1) < std::abs(fy2 - fy1))
        Steep(fx1, fy1, fx2, fy2, caps);
    else
        Shallow(fx1, fy1, fx2, fy2, caps);
}

// A segment steeper than 45 degrees, row by row: x in 16.16 fixed point at
// each row, its fraction the share of the right-hand pixel.
void ThinStroke::Steep(int x1, int y1, int x2, int y2, int caps) {
    const std::int64_t xinc = (static_cast<std::int64_t>(x2 - x1) << 16) / (y2 - y1);
    if (y1 > y2) {
        std::swap(y1, y2);
        std::swap(x1, x2);
        caps = SwapCaps(caps);
    }
    std::int64_t x = static_cast<std::int64_t>(x1 - 32) * 1024;
    x -= (static_cast<std::int64_t>((y1 & 63) - 32) * xinc) >> 6;
    if (caps & kCapBegin) {
        y1 -= 32;
        x -= xinc >> 1;
    }
    if (caps & kCapEnd) y2 += 32;
    int y = y1 >> 6;
    const int ys = y2 >> 6;
    int alphaStart, alphaEnd;
    if (y == ys) {
        alphaStart = y2 - y1;
        alphaEnd = 0;
    } else {
        alphaStart = 64 - (y1 & 63);
        alphaEnd = y2 & 63;
    }
    {
        const std::int64_t xEnd = x + xinc * (ys - y);
        Touch(static_cast<int>(std::min(x, xEnd) >> 16),
              static_cast<int>(std::max(x, xEnd) >> 16) + 1, y, ys + 1);
    }
    auto edgeRow = [&](int row, int part) {
        const int a = static_cast<std::uint8_t>(x >> 8);
        const int column = static_cast<int>(x >> 16);
        Keep(column, row, 255 - ((255 - a) * part >> 6));
        Keep(column + 1, row, 255 - (a * part >> 6));
    };
    edgeRow(y, alphaStart);
    x += xinc;
    ++y;
    if (y < ys) {
        // The rows between, within the buffer's rows.
        int from = y, to = std::min(ys, top_ + height_);
        std::int64_t at = x;
        if (from < top_) {
            at += xinc * (top_ - from);
            from = top_;
        }
        if (from < to) {
            const std::int64_t end = at + xinc * (to - 1 - from);
            const int c0 = static_cast<int>(std::min(at, end) >> 16);
            const int c1 = static_cast<int>(std::max(at, end) >> 16) + 1;
            if (c0 >= left_ && c1 < left_ + width_) {
                // Rows that share their column, taken together.
                for (int row = from; row < to;) {
                    const std::int64_t column = at >> 16;
                    int n = to - row;
                    if (xinc > 0)
                        n = static_cast<int>(std::min<std::int64_t>(
                            n, (((column + 1) << 16) - at + xinc - 1) / xinc));
                    else if (xinc < 0)
                        n = static_cast<int>(
                            std::min<std::int64_t>(n, (at - (column << 16)) / -xinc + 1));
                    std::uint8_t* p = kept_.data() +
                                      static_cast<std::size_t>(column - left_) * height_ +
                                      static_cast<std::size_t>(row - top_);
                    KeepColumn(p, p + height_, n, static_cast<std::uint32_t>(at),
                               static_cast<std::uint32_t>(xinc));
                    row += n;
                    at += xinc * n;
                }
            } else {
                for (int row = from; row < to; ++row, at += xinc) {
                    const int a = static_cast<std::uint8_t>(at >> 8);
                    const int column = static_cast<int>(at >> 16);
                    Keep(column, row, a);
                    Keep(column + 1, row, 255 - a);
                }
            }
        }
        x += xinc * (ys - y);
        y = ys;
    }
    if (alphaEnd) edgeRow(y, alphaEnd);
}

// A segment at most 45 degrees steep, column by column.
void ThinStroke::Shallow(int x1, int y1, int x2, int y2, int caps) {
    if (x1 == x2) return;
    const std::int64_t yinc = (static_cast<std::int64_t>(y2 - y1) << 16) / (x2 - x1);
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
        caps = SwapCaps(caps);
    }
    std::int64_t y = static_cast<std::int64_t>(y1 - 32) * 1024;
    y -= (static_cast<std::int64_t>((x1 & 63) - 32) * yinc) >> 6;
    if (caps & kCapBegin) {
        x1 -= 32;
        y -= yinc >> 1;
    }
    if (caps & kCapEnd) x2 += 32;
    int x = x1 >> 6;
    const int xs = x2 >> 6;
    int alphaStart, alphaEnd;
    if (x == xs) {
        alphaStart = x2 - x1;
        alphaEnd = 0;
    } else {
        alphaStart = 64 - (x1 & 63);
        alphaEnd = x2 & 63;
    }
    {
        const std::int64_t yEnd = y + yinc * (xs - x);
        Touch(x, xs, static_cast<int>(std::min(y, yEnd) >> 16),
              static_cast<int>(std::max(y, yEnd) >> 16) + 2);
    }
    auto column = [&](int part) {
        const int a = static_cast<std::uint8_t>(y >> 8);
        const int row = static_cast<int>(y >> 16);
        Keep(x, row, 255 - ((255 - a) * part >> 6));
        Keep(x, row + 1, 255 - (a * part >> 6));
    };
    column(alphaStart);
    y += yinc;
    ++x;
    for (; x < xs; ++x, y += yinc) column(64);
    if (alphaEnd) column(alphaEnd);
}

}  // namespace olv
