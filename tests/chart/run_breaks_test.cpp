// A line never joins the last point of one run to the first of the next,
// read from the rendered pixels, for every way a line is drawn: one colour,
// points of several colours, a thin fast line, a cased light line, and lines
// dense enough to be sampled per pixel column.
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <QImage>

#include <string>

#include "chart/Chart.h"
#include "desktop/ControlLooks.h"

namespace olv {
namespace {

struct Case {
    const char* name;
    SeriesKind kind;
    Colour colour;
    int perRun;       // points in each of the two runs
    bool twoColours;  // the second run's points in another colour
};

constexpr Case kCases[] = {
    {"line", SeriesKind::Line, clRed, 6, false},
    {"line of two colours", SeriesKind::Line, clRed, 6, true},
    {"fast line", SeriesKind::FastLine, clRed, 6, false},
    {"light line with its casing", SeriesKind::Line, clYellow, 6, false},
    {"dense line", SeriesKind::Line, clRed, 3000, false},
    {"dense fast line", SeriesKind::FastLine, clRed, 3000, false},
    {"dense light line", SeriesKind::Line, clYellow, 3000, false},
};

constexpr double kHigh = 10, kLow = 0;

// A chart of 400 x 300 without a grid, so that the plot area holds nothing
// but the lines.
void SetUpWithoutGrid(Chart& chart) {
    chart.resize(400, 300);
    chart.SetUp(QStringLiteral("Прогоны"));
    chart.xAxis->grid()->setVisible(false);
    chart.yAxis->grid()->setVisible(false);
}

// Two runs: the first along kHigh, the second along kLow; with `breaks`, the
// second begins a new run. The chart has no grid, so that the plot area
// holds nothing but the line.
QImage Drawn(const Case& c, bool breaks, Chart& chart) {
    SetUpWithoutGrid(chart);
    ChartSeries* series = chart.AddSeries("Series1", c.kind, "", c.colour);
    for (int i = 0; i < c.perRun; ++i)
        AppendPoint(series, kHigh + (i % 2) * 0.01, std::to_string(i), c.colour);
    if (breaks) chart.BeginRun();
    const Colour second = c.twoColours ? clBlue : c.colour;
    for (int i = 0; i < c.perRun; ++i)
        AppendPoint(series, kLow - (i % 2) * 0.01, std::to_string(c.perRun + i), second);
    chart.replot();
    return chart.toPixmap(400, 300).toImage();
}

// Pixels in the rectangle that are not the plot area's white.
int Marked(const QImage& image, QRect r) {
    r = r.normalized();
    int marked = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            marked += image.pixel(x, y) != qRgb(255, 255, 255);
    return marked;
}

TEST(RunBreaks, NoSegmentJoinsOneRunToTheNextWhileEachRunIsDrawn) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        for (const bool breaks : {false, true}) {
            SCOPED_TRACE(breaks ? "two runs" : "one run");
            Chart chart;
            const QImage image = Drawn(c, breaks, chart);
            auto px = [&](double key) { return static_cast<int>(chart.xAxis->coordToPixel(key)); };
            auto py = [&](double v) { return static_cast<int>(chart.yAxis->coordToPixel(v)); };
            const int n = c.perRun;
            // Between the runs, the rows well away from both lines, over the
            // columns from the first run's last point to the second's first.
            const QRect between(QPoint(px(n - 1) - 1, py(kHigh * 0.8)),
                                QPoint(px(n) + 1, py(kHigh * 0.2)));
            // Each run's own line, over its middle.
            const QRect firstRun(QPoint(px(n * 0.25), py(kHigh) - 3),
                                 QPoint(px(n * 0.75), py(kHigh) + 3));
            const QRect secondRun(QPoint(px(n * 1.25), py(kLow) - 3),
                                  QPoint(px(n * 1.75), py(kLow) + 3));
            EXPECT_GT(Marked(image, firstRun), firstRun.width());
            EXPECT_GT(Marked(image, secondRun), secondRun.width());
            if (breaks)
                EXPECT_EQ(Marked(image, between), 0);
            else  // the join is there while nothing marks a new run
                EXPECT_GT(Marked(image, between), between.height() / 2);
        }
    }
}

// Runs narrower than a pixel column, one high and one low in turn: several
// share each column, and still none is joined to the next.
TEST(RunBreaks, RunsNarrowerThanAColumnStayApart) {
    for (const SeriesKind kind : {SeriesKind::Line, SeriesKind::FastLine}) {
        SCOPED_TRACE(kind == SeriesKind::Line ? "line" : "fast line");
        Chart chart;
        SetUpWithoutGrid(chart);
        ChartSeries* series = chart.AddSeries("Series1", kind, "", clRed);
        for (int run = 0; run < 600; ++run) {
            chart.BeginRun();
            const double level = run % 2 ? kLow : kHigh;
            for (int i = 0; i < 3; ++i) AppendPoint(series, level + i * 0.01, "x", clRed);
        }
        chart.replot();
        const QImage image = chart.toPixmap(400, 300).toImage();
        // Clear of the value axis' ticks, which reach into the plot.
        const int left = static_cast<int>(chart.xAxis->coordToPixel(0)) + 8;
        const int right = static_cast<int>(chart.xAxis->coordToPixel(1799)) - 2;
        auto py = [&](double v) { return static_cast<int>(chart.yAxis->coordToPixel(v)); };
        const QRect between(QPoint(left, py(kHigh * 0.8)), QPoint(right, py(kHigh * 0.2)));
        EXPECT_EQ(Marked(image, between), 0);
        EXPECT_GT(Marked(image, QRect(QPoint(left, py(kHigh) - 3), QPoint(right, py(kHigh) + 3))),
                  right - left);
        EXPECT_GT(Marked(image, QRect(QPoint(left, py(kLow) - 3), QPoint(right, py(kLow) + 3))),
                  right - left);
    }
}

// Many runs to a pixel column, most of them in one band of values that all
// share, and now and then one far above it: the band is drawn in every
// column, the far runs too, and nothing joins a far run to the band.
TEST(RunBreaks, ManyRunsToAColumnAreJoinedOnlyWhereTheyShareValues) {
    for (const SeriesKind kind : {SeriesKind::Line, SeriesKind::FastLine}) {
        SCOPED_TRACE(kind == SeriesKind::Line ? "line" : "fast line");
        Chart chart;
        SetUpWithoutGrid(chart);
        ChartSeries* series = chart.AddSeries("Series1", kind, "", clRed);
        constexpr int kRuns = 3000, kPerRun = 3;
        for (int run = 0; run < kRuns; ++run) {
            chart.BeginRun();
            const bool far = run % 37 == 36;
            for (int i = 0; i < kPerRun; ++i) {
                const double wiggle = ((run * 7 + i * 3) % 11) * 0.05;  // 0 .. 0.5
                AppendPoint(series, far ? kHigh + wiggle : kLow + 1 + wiggle + i * 0.6, "x", clRed);
            }
        }
        chart.replot();
        const QImage image = chart.toPixmap(400, 300).toImage();
        const int left = static_cast<int>(chart.xAxis->coordToPixel(0)) + 8;
        const int right = static_cast<int>(chart.xAxis->coordToPixel(kRuns * kPerRun - 1)) - 2;
        auto py = [&](double v) { return static_cast<int>(chart.yAxis->coordToPixel(v)); };
        // Between the band (up to 2.7) and the far runs (from kHigh).
        const QRect between(QPoint(left, py(kHigh - 1.5)), QPoint(right, py(4.5)));
        EXPECT_EQ(Marked(image, between), 0);
        // The band's middle row is inked in every column.
        const int middle = py(kLow + 1.9);
        for (int x = left; x <= right; ++x)
            EXPECT_NE(image.pixel(x, middle), qRgb(255, 255, 255)) << "column " << x;
        // Each far run is drawn.
        for (int run = 36; run < kRuns; run += 37) {
            const int x = static_cast<int>(chart.xAxis->coordToPixel(run * kPerRun + 1));
            if (x < left || x > right) continue;
            EXPECT_GT(
                Marked(image, QRect(QPoint(x - 1, py(kHigh + 0.6)), QPoint(x + 1, py(kHigh) + 1))),
                0)
                << "run " << run;
        }
    }
}

// A run begun on a chart with no points yet, or twice in a row, makes no
// empty run; the runs are the series' own.
TEST(RunBreaks, RunsStartAtTheirFirstPoints) {
    Chart chart;
    chart.SetUp(QStringLiteral("Прогоны"));
    ChartSeries* line = chart.AddSeries("Series1", SeriesKind::Line, "", clRed);
    ChartSeries* bars = chart.AddSeries("Series2", SeriesKind::Bar, "", clRed);
    chart.BeginRun();
    for (int i = 0; i < 3; ++i) AppendPoint(line, i, "a", clRed);
    BeginRun({&chart, &chart});
    for (int i = 0; i < 2; ++i) AppendPoint(line, i, "b", clRed);
    AppendPoint(bars, 1, "b", clRed);
    chart.BeginRun();
    AppendPoint(line, 7, "c", clRed);
    EXPECT_EQ(line->RunStarts(), (std::vector<int>{3, 5}));
    EXPECT_EQ(line->RunEnd(0), 3);
    EXPECT_EQ(line->RunEnd(3), 5);
    EXPECT_EQ(line->RunEnd(5), 6);
    EXPECT_TRUE(bars->RunStarts().empty());
}

}  // namespace
}  // namespace olv
