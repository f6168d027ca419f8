#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRegion>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include "chart/PointGraph.h"
#include "chart/ThinStroke.h"
#include "tests/chart/RedLineDifference.h"
#include "tests/chart/StrokePictures.h"

namespace olv {
namespace {

constexpr int kWidth = test::kStrokeWidth, kHeight = test::kStrokeHeight;
const QColor kRed(255, 0, 0);
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The sampled line of a series of `runs` runs of `points` random values
// each, laid side by side over `columns` pixel columns from x0: in each
// column each run's part is its first, least, greatest and last point (at
// 0.2, 0.25, 0.75 and 0.8 of the column), a point that is not a number
// between runs. Values wander within a run and start afresh at the next.
QVector<QPointF> Sampled(unsigned seed, int runs, int points, double x0 = 10, int columns = 300,
                         double low = 15, double high = 185) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> start(low, high), step(-12, 12);
    const double perColumn = static_cast<double>(runs) * points / columns;
    QVector<QPointF> lines;
    for (int r = 0; r < runs; ++r) {
        double v = start(random);
        if (!lines.isEmpty()) lines << QPointF(kNaN, kNaN);
        int i = 0;
        while (i < points) {
            const long n = static_cast<long>(r) * points + i;
            const int column = static_cast<int>(n / perColumn);
            const long columnEnd = static_cast<long>(std::ceil((column + 1) * perColumn));
            const int to =
                static_cast<int>(std::min<long>(points, columnEnd - static_cast<long>(r) * points));
            const int end = std::max(to, i + 1);
            double first = v, least = v, greatest = v, last = v;
            for (int k = i; k < end; ++k) {
                v = std::clamp(v + step(random), low, high);
                if (k == i) first = v;
                least = std::min(least, v);
                greatest = std::max(greatest, v);
                last = v;
            }
            least = std::min(least, first);
            const double x = x0 + column;
            lines << QPointF(x + 0.2, first) << QPointF(x + 0.25, least)
                  << QPointF(x + 0.75, greatest) << QPointF(x + 0.8, last);
            i = end;
        }
    }
    return lines;
}

using test::PainterSetup;

// Qt's own drawing: the path of the stretches in one stroke.
QImage ByQt(const QVector<QPointF>& lines, const QPen& pen, const PainterSetup& setup = {}) {
    QImage image = test::BlankPicture();
    QPainter painter(&image);
    test::PrepareSmoothed(painter, pen, setup);
    painter.drawPath(StretchesPath(lines));
    return image;
}

QImage ByStroke(ThinStroke& stroke, const QVector<QPointF>& lines, const QPen& pen,
                const PainterSetup& setup = {}, bool* drawn = nullptr) {
    QImage image = test::BlankPicture();
    QPainter painter(&image);
    test::PrepareSmoothed(painter, pen, setup);
    const bool applied = stroke.Draw(&painter, lines);
    if (drawn) *drawn = applied;
    return image;
}

// Dense sampled lines (10, 100 and 1000 runs across 300 columns, broken
// between runs), moved by fractions of a pixel, clipped and running past the
// picture's edges, are drawn as Qt's cosmetic stroker draws their path,
// within the tolerance of the wide-line tests (under 2 % of the inked pixels
// more than 16 of 255 apart in a channel, under 0.5 % more than 64), and in
// fact in no more than one inked pixel in 1000 more than 16 apart (none is
// seen). A drawing that gave each row's whole share to one pixel differs in
// a quarter of them and more, one that left out the half pixel of a
// stretch's caps in up to 1.2 %.
TEST(ThinStroke, DrawsDenseLinesAsQtsCosmeticStroker) {
    const QRect clip(37, 21, 240, 150);
    const struct {
        const char* name;
        QVector<QPointF> lines;
        PainterSetup setup;
    } cases[] = {
        {"10 runs", Sampled(1, 10, 499), {}},
        {"100 runs", Sampled(2, 100, 499), {}},
        {"1000 runs", Sampled(3, 1000, 499), {}},
        {"1000 short runs, many to a column", Sampled(4, 1000, 40), {}},
        {"one run of 5000 points", Sampled(5, 1, 5000), {}},
        {"moved by fractions of a pixel", Sampled(6, 100, 499),
         [](QPainter& p) { p.translate(3.375, -0.625); }},
        {"clipped", Sampled(7, 1000, 499), [clip](QPainter& p) { p.setClipRect(clip); }},
        {"moved, then clipped", Sampled(8, 100, 499),
         [clip](QPainter& p) {
             p.translate(-14.5, 9.25);
             p.setClipRect(clip);
         }},
        {"past the picture's edges", Sampled(9, 100, 499, -30, 400, -40, 240), {}},
    };
    int greatest = 0;  // the greatest channel difference seen, for the record
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QPen& pen : {QPen(kRed, 0), QPen(kRed, 1, Qt::SolidLine, Qt::FlatCap)}) {
            QPen cosmetic = pen;
            cosmetic.setCosmetic(true);
            ThinStroke stroke;
            bool drawn = false;
            const QImage ours = ByStroke(stroke, c.lines, cosmetic, c.setup, &drawn);
            ASSERT_TRUE(drawn);
            const test::RedLineDifference d =
                test::CompareRedLines(ours, ByQt(c.lines, cosmetic, c.setup));
            EXPECT_GT(d.inked, 2000);
            EXPECT_LT(d.apart, d.inked / 50);
            EXPECT_LT(d.farApart, d.inked / 200);
            // It takes the stroker's own steps: on this painter it is closer still.
            EXPECT_LE(d.apart, d.inked / 1000);
            greatest = std::max(greatest, d.greatest);
        }
    }
    RecordProperty("greatest_channel_difference", greatest);
}

// The layer and buffers kept from one drawing to the next leave nothing of
// the earlier line in the next: a sparse line after a dense one is drawn as
// by a fresh drawing.
TEST(ThinStroke, KeepsNothingOfTheLastDrawing) {
    QPen pen(kRed, 0);
    ThinStroke stroke;
    ByStroke(stroke, Sampled(10, 1000, 499), pen);
    const QVector<QPointF> sparse = Sampled(11, 3, 400, 40, 200, 60, 120);
    const QImage again = ByStroke(stroke, sparse, pen);
    ThinStroke fresh;
    EXPECT_EQ(again, ByStroke(fresh, sparse, pen));
    EXPECT_NE(again, test::BlankPicture());
}

// Where the drawing does not apply it draws nothing and says so, and the
// caller strokes the line itself.
TEST(ThinStroke, LeavesToQtWhatItDoesNotDraw) {
    const struct {
        const char* name;
        PainterSetup setup;
    } cases[] = {
        {"not smoothed", [](QPainter& p) { p.setRenderHint(QPainter::Antialiasing, false); }},
        {"scaled", [](QPainter& p) { p.scale(2, 2); }},
        {"a pen a pixel wide, not cosmetic", [](QPainter& p) { p.setPen(QPen(kRed, 1)); }},
        {"a cosmetic pen two pixels wide",
         [](QPainter& p) {
             QPen pen(kRed, 2);
             pen.setCosmetic(true);
             p.setPen(pen);
         }},
        {"a dashed pen", [](QPainter& p) { p.setPen(QPen(kRed, 0, Qt::DashLine)); }},
        {"a pen seen through", [](QPainter& p) { p.setPen(QPen(QColor(255, 0, 0, 100), 0)); }},
        {"half opaque", [](QPainter& p) { p.setOpacity(0.5); }},
        {"another blend",
         [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Multiply); }},
        {"clipped to two rectangles",
         [](QPainter& p) { p.setClipRegion(QRegion(10, 10, 50, 50) + QRegion(100, 100, 50, 50)); }},
    };
    const QVector<QPointF> lines = Sampled(12, 10, 499);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ThinStroke stroke;
        bool drawn = true;
        const QImage ours = ByStroke(stroke, lines, QPen(kRed, 0), c.setup, &drawn);
        EXPECT_FALSE(drawn);
        EXPECT_EQ(ours, test::BlankPicture());
    }
}

}  // namespace
}  // namespace olv
