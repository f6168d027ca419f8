#include "chart/CoverageStroke.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "chart/OpaqueRaster.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

namespace olv {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The integer below or at x, and at or above it, for the rows and columns of
// a layer: x is first held within ±1e9 (an infinity or a not-a-number to the
// nearer end, or the lower), where std::floor and std::ceil would be calls
// into the maths library on every row.
constexpr double kFar = 1e9;

int FloorToInt(double x) {
    x = x > -kFar ? (x < kFar ? x : kFar) : -kFar;
    const int i = static_cast<int>(x);
    return i - (static_cast<double>(i) > x ? 1 : 0);
}

int CeilToInt(double x) {
    x = x > -kFar ? (x < kFar ? x : kFar) : -kFar;
    const int i = static_cast<int>(x);
    return i + (static_cast<double>(i) < x ? 1 : 0);
}

}  // namespace

class CoverageStroke::Layer {
public:
    // False where this drawing does not apply: a painter that scales or
    // rotates, or one that does not paint pixels.
    bool Draw(QPainter* painter, const QVector<QPointF>& points) {
        const QPen pen = painter->pen();
        const QTransform transform = painter->transform();
        if (!PaintsOpaquePixels(painter) || pen.capStyle() != Qt::SquareCap || pen.isCosmetic())
            return false;
        half_ = pen.widthF() / 2;

        // The segments in device pixels (the painter only translates); one
        // with an end that is not a number is not drawn.
        const QPointF shift(transform.dx(), transform.dy());
        std::vector<QLineF> segments;
        segments.reserve(static_cast<std::size_t>(points.size()));
        double left = kInf, right = -kInf, top = kInf, bottom = -kInf;
        for (int i = 1; i < points.size(); ++i) {
            const QPointF a = points[i - 1] + shift, b = points[i] + shift;
            if (std::isnan(a.x()) || std::isnan(a.y()) || std::isnan(b.x()) || std::isnan(b.y()))
                continue;
            segments.emplace_back(a, b);
            left = std::min({left, a.x(), b.x()});
            right = std::max({right, a.x(), b.x()});
            top = std::min({top, a.y(), b.y()});
            bottom = std::max({bottom, a.y(), b.y()});
        }
        if (segments.empty()) return true;
        const int margin = static_cast<int>(std::ceil(half_)) + 1;
        QRect area(QPoint(static_cast<int>(std::floor(left)) - margin,
                          static_cast<int>(std::floor(top)) - margin),
                   QPoint(static_cast<int>(std::ceil(right)) + margin,
                          static_cast<int>(std::ceil(bottom)) + margin));
        // The layer covers no more than the clip leaves visible (the clip is
        // given in the painter's coordinates, the layer in the device's).
        if (painter->hasClipping())
            area &= transform.mapRect(painter->clipBoundingRect()).toAlignedRect();
        if (area.isEmpty()) return true;
        width_ = area.width();
        height_ = area.height();

        shapes_.clear();
        for (const QLineF& s : segments)
            shapes_.push_back(Shape(s.translated(-area.left(), -area.top())));
        // The segments touching a column are a window of them that moves with the column.
        // A line drawn from left to right comes in that order already.
        auto byColumn = [](const Rectangle& a, const Rectangle& b) {
            return a.column0 < b.column0;
        };
        if (!std::is_sorted(shapes_.begin(), shapes_.end(), byColumn))
            std::stable_sort(shapes_.begin(), shapes_.end(), byColumn);
        for (int a = 0; a < 256; ++a)
            colour_[static_cast<std::size_t>(a)] =
                qPremultiply(qRgba(pen.color().red(), pen.color().green(), pen.color().blue(), a));
        if (layer_.size() != area.size())
            layer_ = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
        // Every pixel of the layer is written, a band of columns at a time.
        columns_.resize(static_cast<std::size_t>(kBand) * static_cast<std::size_t>(height_));
        solid_.assign(static_cast<std::size_t>(height_), colour_[255]);
        uncovered_.assign(static_cast<std::size_t>(height_), 1.0f);
        std::size_t first = 0, end = 0;
        for (int c = 0; c < width_; ++c) {
            while (end < shapes_.size() && shapes_[end].column0 <= c) ++end;
            while (first < end && shapes_[first].column1 <= c) ++first;
            touching_.clear();
            for (std::size_t i = first; i < end; ++i)
                if (shapes_[i].column1 > c) touching_.push_back(i);
            if (!touching_.empty())
                DrawColumn(c);
            else
                std::memset(ColumnAt(c), 0, static_cast<std::size_t>(height_) * sizeof(QRgb));
            if (c % kBand == kBand - 1 || c == width_ - 1) Transpose(c - c % kBand, c + 1);
        }

        painter->save();
        painter->resetTransform();
        painter->drawImage(area.topLeft(), layer_);
        painter->restore();
        return true;
    }

private:
    // Where a line across the layer lies in a rectangle: on the line at s
    // (a height, or an x), from max(low[i] + slope[i] s) to min(high[i] + slope[i] s),
    // for s from sLow to sHigh, and nowhere else.
    struct Span {
        double low[2], high[2], slope[2];
        double sLow = -kInf, sHigh = kInf;

        void At(double s, double& lo, double& hi) const {
            if (s < sLow || s > sHigh) {
                lo = kInf;
                hi = -kInf;
                return;
            }
            lo = std::max(low[0] + slope[0] * s, low[1] + slope[1] * s);
            hi = std::min(high[0] + slope[0] * s, high[1] + slope[1] * s);
        }
    };

    // A segment's rectangle in the layer's pixels: the points p with
    // |(p - a).n| <= half and -half <= (p - a).u <= length + half.
    struct Rectangle {
        Span across;  // x from y
        Span down;    // y from x
        double cornerX[4], cornerY[4];
        int cornerRow[4];
        double left, right;    // the least and the greatest x of its corners
        int column0, column1;  // columns touched: column0 .. column1 - 1
        int row0, row1;        // rows touched
    };

    // Band i of the span: low <= k t + m s + offset <= high, as a range of t for each s.
    static void Band(Span& span, int i, double k, double m, double offset, double low,
                     double high) {
        if (std::abs(k) < 1e-12) {
            // t plays no part: the band holds for the s with low <= m s + offset <= high.
            span.low[i] = -kInf;
            span.high[i] = kInf;
            span.slope[i] = 0;
            if (std::abs(m) < 1e-12) {
                if (offset < low || offset > high) span.sLow = kInf;
                return;
            }
            double s0 = (low - offset) / m, s1 = (high - offset) / m;
            if (s0 > s1) std::swap(s0, s1);
            span.sLow = std::max(span.sLow, s0);
            span.sHigh = std::min(span.sHigh, s1);
            return;
        }
        double t0 = (low - offset) / k, t1 = (high - offset) / k;
        if (t0 > t1) std::swap(t0, t1);
        span.low[i] = t0;
        span.high[i] = t1;
        span.slope[i] = -m / k;
    }

    Rectangle Shape(const QLineF& s) const {
        Rectangle r;
        const double ax = s.x1(), ay = s.y1();
        const double length = s.length();
        const double ux = length > 0 ? s.dx() / length : 1, uy = length > 0 ? s.dy() / length : 0;
        const double nx = -uy, ny = ux;
        // -half <= x nx + y ny + offsetN <= half;  -half <= x ux + y uy + offsetU <= length + half
        const double offsetN = -ax * nx - ay * ny, offsetU = -ax * ux - ay * uy;
        Band(r.across, 0, nx, ny, offsetN, -half_, half_);
        Band(r.across, 1, ux, uy, offsetU, -half_, length + half_);
        Band(r.down, 0, ny, nx, offsetN, -half_, half_);
        Band(r.down, 1, uy, ux, offsetU, -half_, length + half_);
        double x0 = kInf, x1 = -kInf, y0 = kInf, y1 = -kInf;
        int corner = 0;
        for (const double along : {-half_, length + half_})
            for (const double side : {-half_, half_}) {
                const double x = ax + along * ux + side * nx, y = ay + along * uy + side * ny;
                r.cornerX[corner] = x;
                r.cornerY[corner] = y;
                r.cornerRow[corner++] = FloorToInt(y);
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        r.left = x0;
        r.right = x1;
        r.column0 = std::clamp(FloorToInt(x0), 0, width_);
        r.column1 = std::clamp(CeilToInt(x1), 0, width_);
        r.row0 = std::clamp(FloorToInt(y0), 0, height_);
        r.row1 = std::clamp(CeilToInt(y1), 0, height_);
        return r;
    }

    static bool IsCornerRow(const Rectangle& r, int row) {
        return row == r.cornerRow[0] || row == r.cornerRow[1] || row == r.cornerRow[2] ||
               row == r.cornerRow[3];
    }

    // The rows of column c that the rectangle covers from side to side.
    static void FullRows(const Rectangle& r, int c, int& first, int& last) {
        double lo0, hi0, lo1, hi1;
        r.down.At(c, lo0, hi0);
        r.down.At(c + 1, lo1, hi1);
        first = std::max(r.row0, CeilToInt(std::max(lo0, lo1)));
        last = std::min(r.row1, FloorToInt(std::min(hi0, hi1)));
    }

    // The rows where the rectangle reaches into column c: between where it
    // meets the column's two sides, and its corners inside the column.
    static void RowsIn(const Rectangle& r, int c, int& first, int& last) {
        double lo0, hi0, lo1, hi1;
        r.down.At(c, lo0, hi0);
        r.down.At(c + 1, lo1, hi1);
        double top = kInf, bottom = -kInf;
        if (lo0 <= hi0) top = lo0, bottom = hi0;
        if (lo1 <= hi1) top = std::min(top, lo1), bottom = std::max(bottom, hi1);
        for (int i = 0; i < 4; ++i)
            if (r.cornerX[i] >= c && r.cornerX[i] <= c + 1) {
                top = std::min(top, r.cornerY[i]);
                bottom = std::max(bottom, r.cornerY[i]);
            }
        first = last = 0;
        if (!(top <= bottom)) return;
        first = std::max(r.row0, FloorToInt(top));
        last = std::min(r.row1, CeilToInt(bottom));
    }

    // The rectangle's width within column c on the line at height y.
    static double ShareOf(const Rectangle& r, int c, double y) {
        double lo, hi;
        r.across.At(y, lo, hi);
        return std::max(0.0, std::min<double>(c + 1, hi) - std::max<double>(c, lo));
    }

    // The pixel of the column being drawn in this row: a segment covers this share of it.
    void Leave(int row, double share) {
        if (share > 0)
            uncovered_[static_cast<std::size_t>(row)] *=
                static_cast<float>(1 - std::min(share, 1.0));
    }

    // One pixel column of the layer. The rows some segment spans from side
    // to side are covered, and no segment is worked out there. Every other
    // pixel a segment touches keeps the share the segment leaves uncovered:
    // its width on the line through the middle of the row, where its sides
    // run straight through the row; on a row that holds a corner, the mean
    // of four lines.
    void DrawColumn(int c) {
        // The covered rows, as runs in order, those that meet joined.
        full_.clear();
        for (std::size_t i : touching_) {
            // Only a rectangle reaching past both sides of the column covers rows of it.
            const Rectangle& r = shapes_[i];
            if (r.left > c + 1e-9 || r.right < c + 1 - 1e-9) continue;
            int first, last;
            FullRows(r, c, first, last);
            if (first < last) full_.emplace_back(first, last);
        }
        std::sort(full_.begin(), full_.end());
        std::size_t kept = 0;
        for (const auto& run : full_) {
            if (kept > 0 && run.first <= full_[kept - 1].second)
                full_[kept - 1].second = std::max(full_[kept - 1].second, run.second);
            else
                full_[kept++] = run;
        }
        full_.resize(kept);
        int top = height_, bottom = 0;
        if (!full_.empty()) {
            top = full_.front().first;
            bottom = full_.back().second;
        }
        for (std::size_t i : touching_) {
            const Rectangle& r = shapes_[i];
            // A rectangle whose rows all lie in one covered run adds nothing.
            const auto within = std::upper_bound(
                full_.begin(), full_.end(), r.row0,
                [](int row, const std::pair<int, int>& f) { return row < f.second; });
            if (within != full_.end() && within->first <= r.row0 && within->second >= r.row1)
                continue;
            int row0, row1;
            RowsIn(r, c, row0, row1);
            if (row0 >= row1) continue;
            top = std::min(top, row0);
            bottom = std::max(bottom, row1);
            // The next covered run that ends below the row.
            auto run = std::upper_bound(
                full_.begin(), full_.end(), row0,
                [](int row, const std::pair<int, int>& f) { return row < f.second; });
            for (int row = row0; row < row1;) {
                while (run != full_.end() && run->second <= row) ++run;
                const bool covered = run != full_.end() && row >= run->first;
                if (covered) {
                    row = run->second;
                    continue;
                }
                if (IsCornerRow(r, row)) {
                    Leave(row, (ShareOf(r, c, row + 0.125) + ShareOf(r, c, row + 0.375) +
                                ShareOf(r, c, row + 0.625) + ShareOf(r, c, row + 0.875)) /
                                   4);
                    ++row;
                    continue;
                }
                // Up to the next corner or covered run the sides are
                // straight: the span across moves by the same step from row
                // to row.
                int end = row1;
                for (int k = 0; k < 4; ++k)
                    if (r.cornerRow[k] > row) end = std::min(end, r.cornerRow[k]);
                if (run != full_.end()) end = std::min(end, run->first);
                double lo0, hi0, lo1, hi1;
                r.across.At(row + 0.5, lo0, hi0);
                r.across.At(end - 0.5, lo1, hi1);
                if (!(lo0 < hi0) || !(lo1 < hi1)) {
                    for (; row < end; ++row) Leave(row, ShareOf(r, c, row + 0.5));
                    continue;
                }
                const int n = end - row;
                const double stepLo = n > 1 ? (lo1 - lo0) / (n - 1) : 0;
                const double stepHi = n > 1 ? (hi1 - hi0) / (n - 1) : 0;
                for (int k = 0; k < n; ++k)
                    Leave(row + k, std::min<double>(c + 1, hi0 + stepHi * k) -
                                       std::max<double>(c, lo0 + stepLo * k));
                row = end;
            }
        }
        QRgb* out = ColumnAt(c);
        auto shares = [&](int from, int to) {
            for (int row = from; row < to; ++row) {
                float& left = uncovered_[static_cast<std::size_t>(row)];
                out[row] = colour_[static_cast<std::size_t>((1 - left) * 255 + 0.5f)];
                left = 1;
            }
        };
        top = std::min(top, bottom);
        std::memset(out, 0, static_cast<std::size_t>(top) * sizeof(QRgb));
        int row = top;
        for (const auto& [first, last] : full_) {
            shares(row, first);
            std::memcpy(out + first, solid_.data(),
                        static_cast<std::size_t>(last - first) * sizeof(QRgb));
            row = last;
        }
        shares(row, bottom);
        std::memset(out + bottom, 0, static_cast<std::size_t>(height_ - bottom) * sizeof(QRgb));
    }

    // Where column c is worked out: in the band of columns being drawn.
    QRgb* ColumnAt(int c) {
        return columns_.data() +
               static_cast<std::size_t>(c % kBand) * static_cast<std::size_t>(height_);
    }

    // The band's columns c0 .. c1 - 1, each worked out into its own stretch
    // of memory, into the layer's rows.
    void Transpose(int c0, int c1) {
        const std::size_t h = static_cast<std::size_t>(height_);
        QRgb* rows = reinterpret_cast<QRgb*>(layer_.bits()) + c0;
        const std::size_t stride = static_cast<std::size_t>(layer_.bytesPerLine()) / sizeof(QRgb);
        const int n = c1 - c0;
        int row = 0;
#if defined(__SSE2__)
        // Four rows of four columns at a time, turned in the vector unit's
        // registers (moved as they are, no arithmetic on them).
        const int n4 = n & ~3;
        for (; row + 4 <= height_; row += 4) {
            QRgb* to = rows + static_cast<std::size_t>(row) * stride;
            const QRgb* from = columns_.data() + static_cast<std::size_t>(row);
            for (int k = 0; k < n4; k += 4) {
                const QRgb* in = from + static_cast<std::size_t>(k) * h;
                auto load = [](const QRgb* p) {
                    return _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
                };
                __m128 a = load(in), b = load(in + h), c = load(in + 2 * h), d = load(in + 3 * h);
                _MM_TRANSPOSE4_PS(a, b, c, d);
                QRgb* out = to + k;
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_castps_si128(a));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + stride), _mm_castps_si128(b));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * stride), _mm_castps_si128(c));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 3 * stride), _mm_castps_si128(d));
            }
            for (int j = 0; j < 4; ++j)
                for (int k = n4; k < n; ++k)
                    to[static_cast<std::size_t>(j) * stride + static_cast<std::size_t>(k)] =
                        from[static_cast<std::size_t>(k) * h + static_cast<std::size_t>(j)];
        }
#endif
        for (; row < height_; ++row) {
            QRgb* to = rows + static_cast<std::size_t>(row) * stride;
            const QRgb* from = columns_.data() + static_cast<std::size_t>(row);
            for (int k = 0; k < n; ++k) to[k] = from[static_cast<std::size_t>(k) * h];
        }
    }

    static constexpr int kBand = 16;  // columns worked out before they go into the layer
    std::vector<QRgb> columns_;       // the band's columns, one after another
    std::vector<QRgb> solid_;         // a column of the pen's colour
    double half_ = 1;
    int width_ = 0, height_ = 0;
    std::vector<Rectangle> shapes_;
    std::vector<std::size_t> touching_;      // the shapes that touch the column being drawn
    std::vector<std::pair<int, int>> full_;  // the rows of that column some shape covers
    std::vector<float> uncovered_;           // per row of that column: the share no segment covers
    std::array<QRgb, 256> colour_;           // the pen's colour at each coverage
    QImage layer_;
};

CoverageStroke::CoverageStroke() : layer_(std::make_unique<Layer>()) {}

CoverageStroke::~CoverageStroke() = default;

bool CoverageStroke::Draw(QPainter* painter, const QVector<QPointF>& points) {
    return layer_->Draw(painter, points);
}

}  // namespace olv
