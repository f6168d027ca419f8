#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include "chart/CoverageStroke.h"
#include "tests/chart/RedLineDifference.h"
#include "tests/chart/StrokePictures.h"

namespace olv {
namespace {

constexpr int kWidth = test::kStrokeWidth, kHeight = test::kStrokeHeight;
const QColor kRed(255, 0, 0);

// A line as a chart samples a dense series: four points a pixel column
// (first, least, greatest, last), jumping up and down, over most of the image.
QVector<QPointF> DenseLine(unsigned seed, double x0 = 10, int columns = 290) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> value(20, 180);
    QVector<QPointF> points;
    for (int c = 0; c < columns; ++c) {
        const double a = value(random), b = value(random);
        const double x = x0 + c;
        points << QPointF(x + 0.2, value(random)) << QPointF(x + 0.25, std::min(a, b))
               << QPointF(x + 0.75, std::max(a, b)) << QPointF(x + 0.8, value(random));
    }
    return points;
}

// A line of many runs, as a chart samples one whose runs share its pixel
// columns: `perColumn` stretches in each column, each its own first, least,
// greatest and last point, broken from the next by a point that is not a
// number; the stretches of a column overlap, as runs of like values do.
QVector<QPointF> StackedRuns(unsigned seed, int perColumn, int columns = 280) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> spread(-40, 40), unit(0, 1);
    const QPointF gap(std::numeric_limits<double>::quiet_NaN(),
                      std::numeric_limits<double>::quiet_NaN());
    QVector<QPointF> points;
    double middle = 100;
    for (int c = 0; c < columns; ++c) {
        const double x = 15 + c;
        for (int k = 0; k < perColumn; ++k) {
            const double a = middle + spread(random), b = middle + spread(random);
            if (!points.isEmpty() && (k > 0 || unit(random) < 0.3)) points << gap;
            points << QPointF(x + 0.2, middle) << QPointF(x + 0.25, std::min(a, b))
                   << QPointF(x + 0.75, std::max(a, b)) << QPointF(x + 0.8, middle + 1);
        }
        middle = std::clamp(middle + spread(random) / 8, 50.0, 150.0);
    }
    return points;
}

using test::PainterSetup;

// Qt's own drawing: one segment after another, a point that is not a number
// breaking the line.
QImage ByQt(const QVector<QPointF>& points, const QPen& pen, const PainterSetup& setup = {}) {
    QImage image = test::BlankPicture();
    QPainter painter(&image);
    test::PrepareSmoothed(painter, pen, setup);
    auto finite = [](const QPointF& p) { return !std::isnan(p.x()) && !std::isnan(p.y()); };
    for (int i = 1; i < points.size(); ++i)
        if (finite(points[i - 1]) && finite(points[i])) painter.drawLine(points[i - 1], points[i]);
    return image;
}

QImage ByStroke(const QVector<QPointF>& points, const QPen& pen, const PainterSetup& setup = {},
                bool* drawn = nullptr) {
    QImage image = test::BlankPicture();
    QPainter painter(&image);
    test::PrepareSmoothed(painter, pen, setup);
    CoverageStroke stroke;
    const bool applied = stroke.Draw(&painter, points);
    if (drawn) *drawn = applied;
    return image;
}

// The same pixels as Qt's drawing but for a few tips of spikes, where Qt
// keeps or drops the smoothed row beyond a segment's end by a hair of its
// position. A line half a pixel off, a pixel thinner or without its square
// caps differs in several per cent of its pixels.
TEST(CoverageStroke, DrawsTheLineAsQtDrawsItsSegments) {
    const struct {
        const char* name;
        QVector<QPointF> points;
        double width;
        PainterSetup setup;
    } cases[] = {
        {"dense, 2 px", DenseLine(1), 2, {}},
        {"dense, 3 px", DenseLine(2), 3, {}},
        {"moved by a fraction of a pixel", DenseLine(3, 0, 280), 2,
         [](QPainter& p) { p.translate(17.5, -9.25); }},
        {"broken where a point is not a number",
         [] {
             QVector<QPointF> p = DenseLine(4);
             p[400] = QPointF(std::numeric_limits<double>::quiet_NaN(), 50);
             return p;
         }(),
         2,
         {}},
        {"4 runs to a column", StackedRuns(8, 4), 2, {}},
        {"16 runs to a column", StackedRuns(9, 16), 2, {}},
        {"16 runs to a column, 3 px", StackedRuns(10, 16), 3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QPen pen(kRed, c.width);
        bool drawn = false;
        const QImage ours = ByStroke(c.points, pen, c.setup, &drawn);
        ASSERT_TRUE(drawn);
        const test::RedLineDifference d = test::CompareRedLines(ours, ByQt(c.points, pen, c.setup));
        EXPECT_GT(d.inked, 500);
        EXPECT_LT(d.apart, d.inked / 50);
        EXPECT_LT(d.farApart, d.inked / 200);
    }
}

// A chart draws its line again at every replot, with the buffers of the
// drawing before kept: each drawing shows its own line alone, pixel for pixel
// as a stroke that never drew before, also where columns of the earlier line
// are empty now (a break many columns wide), over the same area.
TEST(CoverageStroke, DrawsEachLineAloneWithTheBuffersOfTheLineBefore) {
    const QPointF gap(std::numeric_limits<double>::quiet_NaN(),
                      std::numeric_limits<double>::quiet_NaN());
    auto broken = [&](QVector<QPointF> points, int from, int to) {
        points.remove(from, to - from);
        points.insert(from, gap);
        return points;
    };
    // Every line spans the same columns and rows, so the buffers are reused.
    const QVector<QPointF> lines[] = {
        StackedRuns(11, 4, 280),
        broken(DenseLine(12, 15, 280), 4 * 100, 4 * 160),
        broken(StackedRuns(13, 2, 280), 8 * 40, 8 * 200),
        DenseLine(14, 15, 280),
    };
    const QPen pen(kRed, 2);
    CoverageStroke kept;
    for (std::size_t k = 0; k < std::size(lines); ++k) {
        SCOPED_TRACE(k);
        QImage again = test::BlankPicture();
        {
            QPainter painter(&again);
            test::PrepareSmoothed(painter, pen, {});
            ASSERT_TRUE(kept.Draw(&painter, lines[k]));
        }
        EXPECT_EQ(again, ByStroke(lines[k], pen));
        const test::RedLineDifference d = test::CompareRedLines(again, ByQt(lines[k], pen));
        EXPECT_GT(d.inked, 500);
        EXPECT_LT(d.apart, d.inked / 50);
        EXPECT_LT(d.farApart, d.inked / 200);
    }
}

// A long slanted edge takes its share of a pixel from the line through the
// middle of the row, where Qt's rasterizer takes the area: the two differ
// there by less than a quarter of full coverage. (In a chart's sampled line
// such segments are the short links between columns.)
TEST(CoverageStroke, SmoothsSlantedEdgesNearlyAsQtDoes) {
    const QVector<QPointF> points = {{5, 190},  {60, 12},    {61, 150},
                                     {200, 30}, {201.5, 31}, {310, 185}};
    const QPen pen(kRed, 2);
    const test::RedLineDifference d =
        test::CompareRedLines(ByStroke(points, pen), ByQt(points, pen));
    EXPECT_GT(d.inked, 500);
    EXPECT_EQ(d.farApart, 0);
    EXPECT_LE(d.greatest, 64);
}

// The layer is cut to the clip, which the painter gives in its own
// coordinates: the line shows inside the clip exactly as Qt's clipped
// drawing shows it, and nothing changes outside.
TEST(CoverageStroke, KeepsToThePaintersClip) {
    const QRect clip(60, 40, 150, 110);
    const struct {
        const char* name;
        PainterSetup setup;
        QRect visible;  // in the image
    } cases[] = {
        {"clip alone", [clip](QPainter& p) { p.setClipRect(clip); }, clip},
        {"clip set, then moved",
         [clip](QPainter& p) {
             p.translate(25, 12);
             p.setClipRect(clip);
         },
         clip.translated(25, 12)},
    };
    const QVector<QPointF> points = DenseLine(5, 0, 300);
    const QPen pen(kRed, 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage ours = ByStroke(points, pen, c.setup);
        const test::RedLineDifference d = test::CompareRedLines(ours, ByQt(points, pen, c.setup));
        EXPECT_GT(d.inked, 500);
        EXPECT_LT(d.apart, d.inked / 50);
        EXPECT_LT(d.farApart, d.inked / 200);
        int outside = 0, inside = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const bool white = ours.pixel(x, y) == qRgb(255, 255, 255);
                if (c.visible.contains(x, y))
                    inside += white ? 0 : 1;
                else
                    outside += white ? 0 : 1;
            }
        EXPECT_EQ(outside, 0);
        EXPECT_GT(inside, c.visible.width() * c.visible.height() / 4);
    }
}

// Where this drawing would not give Qt's pixels it draws nothing and says so;
// the caller then draws the segments itself.
TEST(CoverageStroke, LeavesToQtWhatItDoesNotDrawAlike) {
    const QVector<QPointF> points = DenseLine(6);
    const struct {
        const char* name;
        QPen pen;
        PainterSetup setup;
    } cases[] = {
        {"scaled", QPen(kRed, 2), [](QPainter& p) { p.scale(1.5, 1.5); }},
        {"rotated", QPen(kRed, 2), [](QPainter& p) { p.rotate(10); }},
        {"not smoothed", QPen(kRed, 2),
         [](QPainter& p) { p.setRenderHint(QPainter::Antialiasing, false); }},
        {"dashed", QPen(kRed, 2, Qt::DashLine), {}},
        {"round caps", QPen(kRed, 2, Qt::SolidLine, Qt::RoundCap), {}},
        {"flat caps", QPen(kRed, 2, Qt::SolidLine, Qt::FlatCap), {}},
        {"translucent", QPen(QColor(255, 0, 0, 128), 2), {}},
        {"cosmetic",
         [] {
             QPen p(kRed, 2);
             p.setCosmetic(true);
             return p;
         }(),
         {}},
        {"half opaque painter", QPen(kRed, 2), [](QPainter& p) { p.setOpacity(0.5); }},
        {"other blending", QPen(kRed, 2),
         [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Multiply); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool drawn = true;
        const QImage image = ByStroke(points, c.pen, c.setup, &drawn);
        EXPECT_FALSE(drawn);
        EXPECT_EQ(image, test::BlankPicture());
    }
}

}  // namespace
}  // namespace olv
