#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "chart/Chart.h"
#include "chart/PointBars.h"
#include "core/Conversions.h"
#include "desktop/ControlLooks.h"
#include "tests/chart/RedLineDifference.h"
#include "tests/support/Waiting.h"

namespace olv {
namespace {

class ChartSeriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        chart.resize(400, 300);
        chart.SetUp(QStringLiteral("Сравнение"));
    }

    Chart chart;
};

TEST_F(ChartSeriesTest, PointsTakeTheNextPositionAndKeepLabelAndColour) {
    ChartSeries* line = chart.AddSeries("Series1", SeriesKind::Line, "фактическая", clRed);
    AppendPoint(line, 10, "2000", clRed);
    AppendPoint(line, 12, "2001", clGreen);
    ASSERT_EQ(line->Count(), 2);
    EXPECT_EQ(line->Value(1), 12);
    EXPECT_EQ(line->Label(0), "2000");
    EXPECT_EQ(line->PointColour(1), clGreen);
    auto* graph = static_cast<QCPGraph*>(line->Plottable());
    ASSERT_EQ(graph->dataCount(), 2);
    EXPECT_EQ(graph->data()->at(1)->key, 1);
    EXPECT_EQ(graph->data()->at(1)->value, 12);
    EXPECT_EQ(chart.findChild<ChartSeries*>("Series1"), line);
}

TEST_F(ChartSeriesTest, TitledSeriesAreListedInTheLegend) {
    chart.AddSeries("Series1", SeriesKind::Line, "фактическая", clRed);
    chart.AddSeries("Series2", SeriesKind::FastLine, "тенденция", clGreen);
    chart.AddSeries("Series3", SeriesKind::Bar, "", clRed);
    EXPECT_TRUE(chart.legend->visible());
    ASSERT_EQ(chart.legend->itemCount(), 2);
    auto* first = qobject_cast<QCPPlottableLegendItem*>(chart.legend->item(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->plottable()->name(), "фактическая");
    // Every item is drawn after the legend's own box, on the legend's layer.
    const QList<QCPLayerable*> order = chart.legend->layer()->children();
    for (int i = 0; i < chart.legend->itemCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(chart.legend->item(i)->layer(), chart.legend->layer());
        EXPECT_GT(order.indexOf(chart.legend->item(i)), order.indexOf(chart.legend));
    }
}

TEST_F(ChartSeriesTest, AxesFollowTheDataAndShowTheLabels) {
    ChartSeries* line = chart.AddSeries("Series1", SeriesKind::Line, "", clRed);
    AppendPoint(line, -5, "1", clRed);
    AppendPoint(line, 20, "2", clRed);
    AppendPoint(line, 7, "3", clRed);
    chart.replot();
    EXPECT_LE(chart.xAxis->range().lower, 0);
    EXPECT_GE(chart.xAxis->range().upper, 2);
    EXPECT_LT(chart.yAxis->range().lower, -5);
    EXPECT_GT(chart.yAxis->range().upper, 20);
    QVector<double> ticks;
    QVector<QString> texts;
    chart.xAxis->ticker()->generate(chart.xAxis->range(), QLocale(), QLatin1Char('g'), 6, ticks,
                                    nullptr, &texts);
    ASSERT_FALSE(ticks.isEmpty());
    for (int i = 0; i < ticks.size(); ++i) {
        EXPECT_EQ(ticks[i], std::round(ticks[i]));
        EXPECT_EQ(texts[i], line->Label(static_cast<int>(ticks[i])));
    }
}

TEST_F(ChartSeriesTest, CrowdedLabelsAreThinned) {
    ChartSeries* bars = chart.AddSeries("Series2", SeriesKind::Bar, "", clRed);
    for (int i = 1; i <= 499; ++i) AppendPoint(bars, i % 7 - 3, std::to_string(i), clRed);
    chart.grab();  // laid out and drawn as on screen
    QVector<double> ticks;
    chart.xAxis->ticker()->generate(chart.xAxis->range(), QLocale(), QLatin1Char('g'), 6, ticks,
                                    nullptr, nullptr);
    EXPECT_GT(ticks.size(), 1);
    EXPECT_LE(ticks.size(), 10);
    EXPECT_LE(chart.yAxis->range().lower, -3);
}

TEST_F(ChartSeriesTest, AppendingQueuesOneRedraw) {
    ChartSeries* line = chart.AddSeries("Series1", SeriesKind::FastLine, "", clRed);
    int replots = 0;
    QObject::connect(&chart, &QCustomPlot::afterReplot, [&] { ++replots; });
    for (int i = 0; i < 1000; ++i) AppendPoint(line, i, "x", clRed);
    EXPECT_EQ(replots, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(replots, 1);
}

TEST_F(ChartSeriesTest, NonFiniteValuesLeaveTheAxesAlone) {
    ChartSeries* line = chart.AddSeries("Series1", SeriesKind::FastLine, "", clRed);
    AppendPoint(line, 1, "a", clRed);
    AppendPoint(line, std::numeric_limits<double>::quiet_NaN(), "b", clRed);
    AppendPoint(line, std::numeric_limits<double>::infinity(), "c", clRed);
    AppendPoint(line, 3, "d", clRed);
    chart.replot();
    EXPECT_TRUE(std::isfinite(chart.yAxis->range().upper));
    EXPECT_LT(chart.yAxis->range().upper, 4);
    EXPECT_EQ(line->Count(), 4);
}

// The title is wrapped to the chart's width before a replot: again when the
// chart is narrowed or widened, or its title's font changes, never wider than
// its room.
TEST(ChartTitle, FollowsTheChartsWidthAndFont) {
    const QString text = QStringLiteral("Распределение значений выборки по интервалам");
    Chart chart;
    chart.resize(600, 300);
    chart.SetUp(text);
    auto* title = qobject_cast<QCPTextElement*>(chart.plotLayout()->element(0, 0));
    ASSERT_NE(title, nullptr);
    const auto widestLine = [title] {
        int widest = 0;
        for (const QString& line : title->text().split(QLatin1Char('\n')))
            widest = std::max(widest, QFontMetrics(title->font()).horizontalAdvance(line));
        return widest;
    };
    chart.replot();
    EXPECT_EQ(title->text(), text);
    chart.resize(250, 300);
    chart.replot();
    EXPECT_GE(title->text().count(QLatin1Char('\n')), 1) << title->text().toStdString();
    EXPECT_LE(widestLine(), 250);
    EXPECT_EQ(QString(title->text()).replace(QLatin1Char('\n'), QLatin1Char(' ')), text);
    const QString narrow = title->text();
    QFont larger = title->font();
    larger.setPixelSize(larger.pixelSize() * 2);
    title->setFont(larger);
    chart.replot();
    EXPECT_GT(title->text().count(QLatin1Char('\n')), narrow.count(QLatin1Char('\n')));
    EXPECT_LE(widestLine(), 250);
    chart.resize(600, 300);
    title->setFont(chart.font());
    chart.replot();
    EXPECT_EQ(title->text(), text);
}

// A chart off screen is neither laid out nor drawn until it is shown or
// painted: a chart hidden at start-up and shown later looks as one drawn in
// full, axis ticks included; a chart on screen is drawn at start-up, and a
// point appended to a chart is drawn once.
TEST(ChartStartUp, AChartShownLaterLooksAsOneDrawnInFull) {
    Chart shownLater, drawn, onScreen;
    std::vector<int> replots(3, 0);
    Chart* charts[] = {&shownLater, &drawn, &onScreen};
    for (int i = 0; i < 3; ++i) {
        QObject::connect(charts[i], &QCustomPlot::afterReplot, [&replots, i] { ++replots[i]; });
        charts[i]->resize(400, 300);
        charts[i]->SetUp(QStringLiteral("Диаграмма"), BackWall::Clear);
        charts[i]->AddSeries("Series1", SeriesKind::Line, "фактическая", clRed);
    }
    onScreen.show();
    ASSERT_TRUE(test::Idle());
    EXPECT_EQ(shownLater.axisRect()->width(), 0);
    EXPECT_EQ(drawn.axisRect()->width(), 0);
    EXPECT_GE(replots[2], 1);
    drawn.replot();
    const QImage expected = drawn.grab().toImage();
    EXPECT_EQ(shownLater.grab().toImage(), expected);
    // Drawn with the ticks of its own size (inside the frame it shows while
    // it has the focus).
    const QRect inside = expected.rect().adjusted(3, 3, -3, -3);
    EXPECT_EQ(onScreen.grab().toImage().copy(inside), expected.copy(inside));
    const int before = replots[0];
    AppendPoint(shownLater.findChild<ChartSeries*>("Series1"), 3, "2001", clRed);
    QCoreApplication::processEvents();
    EXPECT_EQ(replots[0], before + 1);
}

// Counts the pixels of the drawn chart that are clearly of one pure colour
// (clGreen or clBlue), smoothed edges included.
int PixelsOf(QCustomPlot& chart, Colour colour) {
    const QImage image = chart.toPixmap(400, 300).toImage();
    const QColor wanted = ToQColor(colour);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            const bool green =
                p.green() > 60 && p.red() < p.green() / 2 && p.blue() < p.green() / 2;
            const bool blue = p.blue() > 100 && p.red() < p.blue() / 2 && p.green() < p.blue() / 2;
            if (wanted.green() > 0 ? green : blue) ++count;
        }
    return count;
}

TEST_F(ChartSeriesTest, LinesDrawInTheirPointsColoursFastLinesInTheirOwn) {
    const struct {
        SeriesKind kind;
        Colour drawn;
        Colour absent;
    } cases[] = {
        {SeriesKind::Line, clBlue, clGreen},
        {SeriesKind::FastLine, clGreen, clBlue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        Chart plot;
        plot.SetUp("");
        ChartSeries* series = plot.AddSeries("Series7", c.kind, "", clGreen);
        for (int i = 0; i < 20; ++i) AppendPoint(series, i % 5, "x", clBlue);
        EXPECT_GT(PixelsOf(plot, c.drawn), 50);
        EXPECT_EQ(PixelsOf(plot, c.absent), 0);
    }
}

// Dense data: a rising ramp every 31 points with noise, many points to a pixel.
double DenseValue(int i) {
    return 120 + 2.5 * (i % 31) + 7 * std::sin(i * 1.7) + (i % 97 == 0 ? 40 : 0);
}

// Two charts of one size and axes: the one drawn by the series under test,
// and one whose axes follow an invisible twin series while a QCustomPlot
// plottable draws the same points its own way.
struct ChartPair {
    ChartPair(SeriesKind kind, int points, double (*value)(int) = DenseValue) {
        for (Chart* chart : {&ours, &theirs}) {
            chart->resize(400, 300);
            chart->SetUp("");
        }
        series = ours.AddSeries("Series1", kind, "", clRed);
        twin = theirs.AddSeries("Series1", kind, "", clRed);
        twin->Plottable()->setVisible(false);
        for (int i = 0; i < points; ++i) {
            AppendPoint(series, value(i), std::to_string(i), clRed);
            AppendPoint(twin, value(i), std::to_string(i), clRed);
        }
    }
    // The axes take the data's ranges on a replot.
    QImage Ours() {
        ours.replot();
        return ours.toPixmap(400, 300).toImage();
    }
    QImage Theirs() {
        theirs.replot();
        return theirs.toPixmap(400, 300).toImage();
    }
    // As the widgets show them on the screen.
    QImage OursShown() {
        ours.replot();
        return ours.grab().toImage();
    }
    QImage TheirsShown() {
        theirs.replot();
        return theirs.grab().toImage();
    }

    Chart ours, theirs;
    ChartSeries* series;
    ChartSeries* twin;
};

TEST(DenseSeries, AFastLineIsDrawnAsQCustomPlotDrawsIt) {
    for (int points : {700, 5000, 40000}) {
        SCOPED_TRACE(points);
        ChartPair pair(SeriesKind::FastLine, points);
        auto* graph = new QCPGraph(pair.theirs.xAxis, pair.theirs.yAxis);
        graph->setPen(QPen(ToQColor(clRed), 1));
        for (int i = 0; i < points; ++i) graph->addData(i, DenseValue(i));
        EXPECT_TRUE(pair.Ours() == pair.Theirs());
    }
}

// QCustomPlot's sampled line drawn by Qt one segment at a time.
class SegmentByASegment : public QCPGraph {
public:
    using QCPGraph::QCPGraph;

protected:
    void draw(QCPPainter* painter) override {
        QVector<QPointF> lines;
        getLines(&lines, QCPDataRange(0, dataCount()).adjusted(-1, 1));
        applyDefaultAntialiasingHint(painter);
        painter->setPen(pen());
        painter->setBrush(Qt::NoBrush);
        for (int i = 1; i < lines.size(); ++i) painter->drawLine(lines[i - 1], lines[i]);
    }
};

TEST(DenseSeries, AWideLineLooksAsItsSegmentsDrawnOneByOne) {
    for (int points : {700, 5000, 40000}) {
        SCOPED_TRACE(points);
        ChartPair pair(SeriesKind::Line, points);
        auto* graph = new SegmentByASegment(pair.theirs.xAxis, pair.theirs.yAxis);
        graph->setPen(QPen(ToQColor(clRed), 2));
        for (int i = 0; i < points; ++i) graph->addData(i, DenseValue(i));
        const test::RedLineDifference d = test::CompareRedLines(pair.Ours(), pair.Theirs());
        // Qt keeps or drops the smoothed row beyond a segment's end by a hair
        // of its position, so the tips of a few spikes may differ; the rest
        // of the line does not (a line half a pixel off, thinner, or without
        // its square caps differs in several per cent of its pixels).
        EXPECT_GT(d.inked, 10000);
        EXPECT_LT(d.apart, d.inked / 50);
        EXPECT_LT(d.farApart, d.inked / 200);
    }
}

// Values that jump across most of the range from one point to the next.
double Scattered(int i) {
    std::uint32_t h = static_cast<std::uint32_t>(i) * 2654435761u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return 100 + 80 * static_cast<double>(h % 1000) / 1000;
}

// Two or three points a pixel column, where the chart samples its line per
// column: the picture on the screen is that of the chart library's own graph
// of the same points, as it draws the line there (its adaptive sampling, a
// wide line one segment after another): a fast line's to the pixel, a wide
// line's within a few tips of spikes. At two points a column the pictures
// are the same to the pixel as the library's graph drawn unsampled.
TEST(DenseSeries, ALineOfTwoOrThreePointsAColumnLooksAsTheLibrarysGraph) {
    const struct {
        const char* name;
        double perColumn;
        double (*value)(int);
    } cases[] = {
        {"2 a column, a ramp", 2.0, DenseValue},     {"2.2 a column, a ramp", 2.2, DenseValue},
        {"2.5 a column, a ramp", 2.5, DenseValue},   {"3 a column, a ramp", 3.0, DenseValue},
        {"2 a column, scattered", 2.0, Scattered},   {"2.2 a column, scattered", 2.2, Scattered},
        {"2.5 a column, scattered", 2.5, Scattered}, {"2.8 a column, scattered", 2.8, Scattered},
        {"3 a column, scattered", 3.0, Scattered},
    };
    // The plot's width in pixels, from a chart of the same size and axes.
    const int columns = [] {
        ChartPair probe(SeriesKind::Line, 1000);
        probe.Ours();
        return probe.ours.axisRect()->width();
    }();
    ASSERT_GT(columns, 200);
    for (const SeriesKind kind : {SeriesKind::Line, SeriesKind::FastLine}) {
        const bool wide = kind == SeriesKind::Line;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (wide ? ", a line" : ", a fast line"));
            const int points = static_cast<int>(c.perColumn * columns);
            ChartPair pair(kind, points, c.value);
            // The chart draws a wide line segment by segment, as the library
            // does with this hint, and a thin one as the library does with the
            // chart's own hints.
            if (wide)
                pair.theirs.setPlottingHints(pair.theirs.plottingHints() | QCP::phFastPolylines);
            auto* graph = new QCPGraph(pair.theirs.xAxis, pair.theirs.yAxis);
            graph->setPen(QPen(ToQColor(clRed), wide ? 2 : 1));
            for (int i = 0; i < points; ++i) graph->addData(i, c.value(i));
            const QImage ours = pair.OursShown();
            ASSERT_EQ(pair.ours.axisRect()->width(), columns);
            const QImage theirs = pair.TheirsShown();
            if (wide) {
                const test::RedLineDifference d = test::CompareRedLines(ours, theirs);
                EXPECT_GT(d.inked, 10000);
                EXPECT_LT(d.apart, d.inked / 50);
                EXPECT_LT(d.farApart, d.inked / 200);
            } else {
                EXPECT_GT(test::CompareRedLines(ours, ours).inked, 2000);
                EXPECT_TRUE(ours == theirs);
            }
            if (c.perColumn <= 2) {
                graph->setAdaptiveSampling(false);
                EXPECT_TRUE(ours == pair.TheirsShown());
            }
        }
    }
}

// Bars narrower than a pixel, merged column by column bar by bar.
class BarByABar : public QCPBars {
public:
    using QCPBars::QCPBars;

protected:
    void draw(QCPPainter* painter) override {
        QCPBarsDataContainer::const_iterator begin, end;
        getVisibleDataBounds(begin, end);
        QVector<QRectF> columns;
        QRectF column;
        int columnX = std::numeric_limits<int>::min();
        for (auto it = begin; it != end; ++it) {
            const QRectF bar = getBarRect(it->key, it->value).normalized();
            const int x = static_cast<int>(std::floor(bar.center().x()));
            if (x == columnX) {
                column = column.united(bar);
                continue;
            }
            if (columnX != std::numeric_limits<int>::min()) columns.append(column);
            columnX = x;
            column = QRectF(x, bar.top(), 1, bar.height());
        }
        if (columnX != std::numeric_limits<int>::min()) columns.append(column);
        applyDefaultAntialiasingHint(painter);
        painter->setAntialiasing(false);
        painter->setPen(Qt::NoPen);
        painter->setBrush(brush());
        painter->drawRects(columns.constData(), static_cast<int>(columns.size()));
    }
};

// Bars above and below zero.
double DenseDeviation(int i) { return DenseValue(i) - 150; }

TEST(DenseSeries, ThinBarsShowEachColumnsExtent) {
    for (int points : {700, 5000, 40000}) {
        SCOPED_TRACE(points);
        ChartPair pair(SeriesKind::Bar, points, DenseDeviation);
        auto* bars = new BarByABar(pair.theirs.xAxis, pair.theirs.yAxis);
        bars->setWidthType(QCPBars::wtPlotCoords);
        bars->setWidth(0.7);
        bars->setBrush(ToQColor(clRed));
        for (int i = 0; i < points; ++i) bars->addData(i, DenseDeviation(i));
        EXPECT_TRUE(pair.Ours() == pair.Theirs());
    }
}

// A light line's casing and the line itself share one sampling per drawing.
// A chart drawn, then given more runs or a new vertical range and drawn
// again, shows what a chart that held those points from the start
// shows: nothing of an earlier drawing's sampling is left.
TEST(DenseSeries, ACasedLineDrawnAgainLooksAsOneDrawnOnce) {
    auto fill = [](Chart& chart, ChartSeries* fast, ChartSeries* line, int runs, double lift) {
        for (int run = 0; run < runs; ++run) {
            chart.BeginRun();
            for (int i = 0; i < 499; ++i) {
                const int k = run * 499 + i;
                AppendPoint(fast, DenseValue(k) + lift, std::to_string(k), clYellow);
                AppendPoint(line, DenseValue(k + 13) + lift, std::to_string(k), clYellow);
            }
        }
    };
    const struct {
        const char* name;
        int runsBefore, runsAfter;
        double lift;  // added to the later runs' values
    } cases[] = {
        {"more runs", 10, 90, 0},
        {"many more runs", 100, 900, 0},
        {"a higher range", 10, 10, 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Chart again, once;
        ChartSeries* series[2][2];
        int k = 0;
        for (Chart* chart : {&again, &once}) {
            chart->SetUp("");
            series[k][0] = chart->AddSeries("Series1", SeriesKind::FastLine, "", clYellow);
            series[k][1] = chart->AddSeries("Series2", SeriesKind::Line, "", clYellow);
            ++k;
        }
        ASSERT_NE(again.findChild<QCPGraph*>("Series1Casing"), nullptr);
        again.resize(400, 300);
        fill(again, series[0][0], series[0][1], c.runsBefore, 0);
        again.replot();
        (void)again.toPixmap(400, 300);
        fill(again, series[0][0], series[0][1], c.runsAfter, c.lift);
        once.resize(400, 300);
        fill(once, series[1][0], series[1][1], c.runsBefore, 0);
        fill(once, series[1][0], series[1][1], c.runsAfter, c.lift);
        again.replot();
        once.replot();
        const QImage image = again.toPixmap(400, 300).toImage();
        EXPECT_TRUE(image == once.toPixmap(400, 300).toImage());
        // Both drawings hold the casing's grey and the line's yellow.
        int grey = 0, yellow = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                grey += p == ToQColor(clGray).rgb() ? 1 : 0;
                yellow += p == ToQColor(clYellow).rgb() ? 1 : 0;
            }
        EXPECT_GT(grey, 500);
        EXPECT_GT(yellow, 500);
    }
}

}  // namespace
}  // namespace olv

namespace olv {
namespace {

// The horizontal axis holds every position and no more: a line's from its
// first point to its last, bars' with half a position either side for the
// bars' widths; a single position gets a position's width around it.
TEST(ChartAxes, TheHorizontalRangeHoldsThePositionsAndNoMore) {
    const struct {
        SeriesKind kind;
        int points;
        double lower, upper;
    } cases[] = {
        {SeriesKind::Line, 1, -0.5, 0.5},    {SeriesKind::Line, 2, 0, 1},
        {SeriesKind::Line, 21, 0, 20},       {SeriesKind::FastLine, 499, 0, 498},
        {SeriesKind::Bar, 1, -0.5, 0.5},     {SeriesKind::Bar, 10, -0.5, 9.5},
        {SeriesKind::Bar, 120, -0.5, 119.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + ", " + std::to_string(c.points));
        Chart chart;
        chart.resize(400, 300);
        chart.SetUp(QStringLiteral("Диаграмма"));
        ChartSeries* series = chart.AddSeries("Series1", c.kind, "", clRed);
        for (int i = 0; i < c.points; ++i) AppendPoint(series, i % 3, std::to_string(i), clRed);
        chart.replot();
        EXPECT_EQ(chart.xAxis->range().lower, c.lower);
        EXPECT_EQ(chart.xAxis->range().upper, c.upper);
    }
}

// The labels under the horizontal axis of the windows' charts after a run,
// as the README's pictures show them: the chart of the window's size, its
// title and series, values of the run's size.
TEST(ChartAxes, TickLabelsAreAsDenseAsTheWindowsShowThem) {
    const struct {
        const char* chart;
        QSize size;
        const char* title;
        BackWall wall;
        SeriesKind kind;
        int points;
        int firstLabel;
        double base, swing;  // values base + swing * (a wave of -1 .. 1)
        std::vector<const char*> labels;
    } cases[] = {
        {"trend",
         {609, 281},
         "Сравнение фактического уровня заболеваемости с тенденцией",
         BackWall::White,
         SeriesKind::Line,
         21,
         2000,
         145,
         25,
         {"2000", "2003", "2006", "2009", "2012", "2015", "2018"}},
        {"values",
         {489, 305},
         "Значения согласно порядковому номеру ввода",
         BackWall::Clear,
         SeriesKind::Line,
         120,
         1,
         36.55,
         0.5,
         {"1", "11", "21", "31", "41", "51", "61", "71", "81", "91", "101", "111"}},
        {"deviation line",
         {193, 145},
         "Диаграмма (Xi-Xsred)",
         BackWall::Clear,
         SeriesKind::Line,
         120,
         1,
         0,
         0.55,
         {"1", "26", "51", "76", "101"}},
        {"deviation bars",
         {281, 274},
         "                Диаграмма разницы вводимых  и среднего  значения",
         BackWall::White,
         SeriesKind::Bar,
         120,
         1,
         0,
         0.55,
         {"1", "21", "41", "61", "81", "101"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chart);
        Chart chart;
        chart.resize(c.size);
        chart.SetUp(QString::fromUtf8(c.title), c.wall);
        const bool trend = c.firstLabel == 2000;
        ChartSeries* series = chart.AddSeries("Series1", c.kind, trend ? "фактическая" : "", clRed);
        ChartSeries* second =
            trend ? chart.AddSeries("Series2", c.kind, "тенденция", clGreen) : nullptr;
        if (c.kind == SeriesKind::Bar) series->SetMarksVisible(true);
        for (int i = 0; i < c.points; ++i) {
            const std::string label = std::to_string(c.firstLabel + i);
            AppendPoint(series, c.base + c.swing * std::sin(i * 0.7), label, clRed);
            if (second) AppendPoint(second, c.base - c.swing + 2.5 * i, label, clGreen);
        }
        // Shown, as in its window: laid out, then drawn.
        chart.show();
        QCoreApplication::processEvents();
        chart.replot();
        std::vector<std::string> shown;
        for (const QString& label : chart.xAxis->tickVectorLabels())
            shown.push_back(label.toStdString());
        EXPECT_EQ(shown, std::vector<std::string>(c.labels.begin(), c.labels.end()));
    }
}

// A bar's mark stands beyond the bar's end, away from the zero line: over a
// bar of a value at or above zero, under one below it. Read from the
// picture: down the column through each bar's middle, the mark's fill and
// the bar's red, with the mark within a few pixels of the bar's end.
TEST(BarMarks, StandOverBarsAboveZeroAndUnderBarsBelowIt) {
    const double values[] = {3, -2, 1.5, -4, 0.5, -0.5, 0, 2.25};
    Chart chart;
    chart.resize(400, 300);
    chart.SetUp(QStringLiteral("Отклонения"));
    ChartSeries* bars = chart.AddSeries("Series2", SeriesKind::Bar, "", clRed);
    bars->SetMarksVisible(true);
    for (int i = 0; i < 8; ++i) AppendPoint(bars, values[i], std::to_string(i + 1), clRed);
    chart.replot();
    const QImage image = chart.toPixmap(400, 300).toImage();
    const double zero = chart.yAxis->coordToPixel(0);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(values[i]);
        const int x = static_cast<int>(chart.xAxis->coordToPixel(i));
        int markTop = -1, markBottom = -1, redTop = -1, redBottom = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int dx = -2; dx <= 2; ++dx) {
                const QColor p = image.pixelColor(x + dx, y);
                if (p == QColor(255, 255, 225)) {
                    if (markTop < 0) markTop = y;
                    markBottom = y;
                }
                if (p == ToQColor(clRed)) {
                    if (redTop < 0) redTop = y;
                    redBottom = y;
                }
            }
        ASSERT_GE(markTop, 0) << "no mark";
        const double end = chart.yAxis->coordToPixel(values[i]);
        if (values[i] >= 0) {
            EXPECT_LT(markBottom, end);
            EXPECT_GT(markBottom, end - 5);
            if (redTop >= 0) {
                EXPECT_LT(markBottom, redTop);
            }
            EXPECT_LT(markBottom, zero);
        } else {
            ASSERT_GE(redTop, 0) << "no bar";
            EXPECT_GT(markTop, end);
            EXPECT_LT(markTop, end + 5);
            EXPECT_GT(markTop, redBottom);
            EXPECT_GT(markTop, zero);
        }
    }
}

// The value over a bar: at most three decimals, trailing zeros dropped, in
// the user's separator; what rounds to zero reads "0", from below too.
TEST(BarMarks, TextsOfTheValues) {
    const struct {
        double value;
        const char* separator;
        const char* text;
    } cases[] = {
        {0.5, ".", "0.5"},
        {-0.25, ".", "-0.25"},
        {1.23456, ".", "1.235"},
        {-2.5, ".", "-2.5"},
        {100, ".", "100"},
        {12.34, ".", "12.34"},
        {0.1, ".", "0.1"},
        {-0.0001, ".", "0"},
        {0.0004, ".", "0"},
        {-0.0004, ".", "0"},
        {0, ".", "0"},
        {-0.0, ".", "0"},
        {1234567.891, ".", "1234567.891"},
        {1.5, ",", "1,5"},
        {-0.0001, ",", "0"},
        {-36.125, ",", "-36,125"},
        {20.00049, ",", "20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " with " + c.separator);
        SetDecimalSeparator(c.separator);
        EXPECT_EQ(BarMarkText(c.value).toStdString(), c.text);
    }
    SetDecimalSeparator(".");
}

}  // namespace
}  // namespace olv
