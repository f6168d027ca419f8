#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

#include "chart/PlusCasing.h"
#include "tests/chart/RedLineDifference.h"

namespace olv {
namespace {

constexpr int kWidth = 320, kHeight = 200;
const QColor kGray(128, 128, 128);

// A line of `runs` runs of `points` random points each, laid side by side
// over `span` pixels as a chart lays a series' runs, each run its own
// subpath (the line is broken between runs).
QPainterPath Runs(unsigned seed, int runs, int points, double x0 = 10, double span = 300) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> value(15, 185);
    const double step = span / (runs * points);
    QPainterPath path;
    for (int r = 0; r < runs; ++r)
        for (int i = 0; i < points; ++i) {
            const QPointF p(x0 + (r * points + i) * step, value(random));
            if (i == 0)
                path.moveTo(p);
            else
                path.lineTo(p);
        }
    return path;
}

// A line as a chart samples a dense series of many runs: in each pixel
// column from x0, `runs` runs, each its own subpath through its first,
// least, greatest and last value (at 0.2, 0.25, 0.75 and 0.8 of the column),
// short ones far apart and tall ones across them, so that each column is
// painted again and again, in stretches that meet, overlap or lie apart.
QPainterPath ColumnZigzags(unsigned seed, int runs, double x0 = 10, int columns = 300) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> value(15, 185), height(2, 170);
    QPainterPath path;
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < runs; ++r) {
            const double low = value(random);
            const double high = std::min(185.0, low + height(random));
            const double x = x0 + c;
            path.moveTo(x + 0.2, value(random) * 0.5 + low * 0.5);
            path.lineTo(x + 0.25, low);
            path.lineTo(x + 0.75, high);
            path.lineTo(x + 0.8, (low + high) / 2);
        }
    return path;
}

// Something already on the picture, so that what the casing leaves alone shows.
QImage Backdrop() {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, kWidth / 2, kHeight / 3), QColor(30, 160, 90));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(200, 40, 40), 3));
    painter.drawEllipse(QRectF(40, 30, 230, 140));
    return image;
}

using PainterSetup = std::function<void(QPainter&)>;

void Prepare(QPainter& painter, const PainterSetup& setup) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(kGray, 0));
    painter.setBrush(Qt::NoBrush);
    if (setup) setup(painter);
}

// The casing as Qt draws it: the one-pixel line stroked four times, moved a
// pixel left, right, up and down.
QImage ByQt(const QPainterPath& path, const PainterSetup& setup) {
    QImage image = Backdrop();
    QPainter painter(&image);
    Prepare(painter, setup);
    for (const QPointF offset : {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1)}) {
        painter.translate(offset);
        painter.drawPath(path);
        painter.translate(-offset);
    }
    return image;
}

QImage ByCasing(const QPainterPath& path, const PainterSetup& setup, bool* drawn) {
    QImage image = Backdrop();
    QPainter painter(&image);
    Prepare(painter, setup);
    PlusCasing casing;
    *drawn = casing.Draw(&painter, path);
    return image;
}

struct Difference {
    int cased = 0;     // pixels Qt's casing painted
    int apart = 0;     // pixels whose channels differ by more than 16 of 255
    int farApart = 0;  // by more than 64
};

Difference Compare(const QImage& ours, const QImage& theirs, const QImage& backdrop) {
    Difference d;
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x) {
            const QColor a = ours.pixelColor(x, y), b = theirs.pixelColor(x, y);
            const int channel = test::ChannelDifference(a, b);
            if (b == kGray && backdrop.pixelColor(x, y) != kGray) ++d.cased;
            if (channel > 16) ++d.apart;
            if (channel > 64) ++d.farApart;
        }
    return d;
}

// The casing drawn, compared with Qt's four strokes of it.
Difference CasedAgainstQt(const QPainterPath& path, const PainterSetup& setup) {
    bool drawn = false;
    const QImage ours = ByCasing(path, setup, &drawn);
    EXPECT_TRUE(drawn);
    return Compare(ours, ByQt(path, setup), Backdrop());
}

// The casing of dense lines broken between runs (10, 100 and 1000 runs
// across the picture, up to 170 points to a pixel column), moved, clipped
// and running past the picture's edges, is drawn to the pixels of Qt's four
// strokes but for a few where Qt's stroker cuts a line at an edge: under one
// cased pixel in 2000 differs by more than 16 of 255 in a channel, far
// inside the tolerance of the wide-line tests (2 %; 0.5 % more than 64). A
// casing that missed one of the four directions differs in about one in
// 200, one that painted the line's own pixels in far more.
TEST(PlusCasing, DrawsTheFourStrokesOfQtsCasing) {
    const QRect clip(37, 21, 240, 150);
    const struct {
        const char* name;
        QPainterPath path;
        PainterSetup setup;
    } cases[] = {
        {"10 runs", Runs(1, 10, 50), {}},
        {"100 runs", Runs(2, 100, 50), {}},
        {"1000 runs", Runs(3, 1000, 50), {}},
        {"one run of 2000 points", Runs(4, 1, 2000), {}},
        {"clipped", Runs(5, 100, 50), [clip](QPainter& p) { p.setClipRect(clip); }},
        {"moved by whole pixels, then clipped", Runs(6, 100, 50),
         [clip](QPainter& p) {
             p.translate(-14, 9);
             p.setClipRect(clip);
         }},
        {"moved by a fraction of a pixel", Runs(7, 100, 50),
         [](QPainter& p) { p.translate(3.5, -0.25); }},
        {"past the picture's edges", Runs(8, 100, 50, -30, 400),
         [](QPainter& p) { p.translate(0, 20); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Difference d = CasedAgainstQt(c.path, c.setup);
        EXPECT_GT(d.cased, 2000);
        EXPECT_LT(d.apart, d.cased / 2000);
    }
}

// Lines as a chart samples a dense series of many runs, whose nearly
// vertical segments paint each pixel column again and again, in stretches
// that meet, overlap or lie apart: the casing is drawn within the tolerance
// of the wide-line tests (under 2 % of the cased pixels more than 16 of 255
// apart in a channel, under 0.5 % more than 64). Up to about 0.5 % differ
// (with two runs to a column), where Qt's stroker joins these short zigzags
// otherwise; a casing that left out the rows below those a column had
// painted differs in up to a quarter of them.
TEST(PlusCasing, DrawsSampledColumnsAsQtsCasing) {
    const QRect clip(37, 21, 240, 150);
    const struct {
        const char* name;
        QPainterPath path;
        PainterSetup setup;
    } cases[] = {
        {"two runs to a column", ColumnZigzags(9, 2), {}},
        {"six runs to a column, moved by a fraction of a pixel", ColumnZigzags(10, 6),
         [](QPainter& p) { p.translate(0.375, -0.5); }},
        {"past the picture's edges, clipped", ColumnZigzags(11, 4, -20, 360),
         [clip](QPainter& p) { p.setClipRect(clip); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Difference d = CasedAgainstQt(c.path, c.setup);
        EXPECT_GT(d.cased, 10000);
        EXPECT_LT(d.apart, d.cased / 50);
        EXPECT_LT(d.farApart, d.cased / 200);
    }
}

// Where the drawing does not apply it draws nothing and says so, and the
// caller strokes the casing itself.
TEST(PlusCasing, LeavesToQtWhatItDoesNotDraw) {
    const struct {
        const char* name;
        PainterSetup setup;
    } cases[] = {
        {"smoothed", [](QPainter& p) { p.setRenderHint(QPainter::Antialiasing); }},
        {"scaled", [](QPainter& p) { p.scale(2, 2); }},
        {"a pen a pixel wide, not cosmetic", [](QPainter& p) { p.setPen(QPen(kGray, 1)); }},
        {"a dashed pen", [](QPainter& p) { p.setPen(QPen(kGray, 0, Qt::DashLine)); }},
        {"a pen seen through", [](QPainter& p) { p.setPen(QPen(QColor(128, 128, 128, 100), 0)); }},
        {"half opaque", [](QPainter& p) { p.setOpacity(0.5); }},
        {"another blend",
         [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Multiply); }},
    };
    const QPainterPath path = Runs(9, 10, 50);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool drawn = true;
        const QImage ours = ByCasing(path, c.setup, &drawn);
        EXPECT_FALSE(drawn);
        EXPECT_EQ(ours, Backdrop());
    }
}

}  // namespace
}  // namespace olv
