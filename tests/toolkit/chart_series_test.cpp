/*
 * Checks chart series on a real QCustomPlot, from the points a series stores to the pixels it
 * draws. The fixture prepares an empty chart, and the tests add series with AddSeries, fill them
 * with AppendPoint and then read back the series, the plottable behind it, the axes or a rendered
 * image. Appending only queues a redraw, so tests that look at the axes call replot first.
 */
#include <gtest/gtest.h>

#include <qcustomplot.h>

#include <QCoreApplication>

#include "toolkit/ChartSeries.h"

namespace olv {
namespace {

class ChartSeriesTest : public ::testing::Test {
protected:
    // SetUpChart runs before any series is added. The size is fixed because the number of labels
    // that fit depends on it.
    void SetUp() override {
        chart.resize(400, 300);
        SetUpChart(&chart, QStringLiteral("Сравнение"));
    }

    QCustomPlot chart;
};

TEST_F(ChartSeriesTest, PointsTakeTheNextPositionAndKeepLabelAndColour) {
    ChartSeries* line = AddSeries(&chart, "Series1", SeriesKind::Line, "фактическая", clRed);
    AppendPoint(line, 10, "2000", clRed);
    AppendPoint(line, 12, "2001", clGreen);
    ASSERT_EQ(line->Count(), 2);
    // Value and Label are indexed from 0, and the same index is the point's key on the x axis: the
    // second point has key 1 and value 12.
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
    AddSeries(&chart, "Series1", SeriesKind::Line, "фактическая", clRed);
    AddSeries(&chart, "Series2", SeriesKind::FastLine, "тенденция", clGreen);
    AddSeries(&chart, "Series3", SeriesKind::Bar, "", clRed);
    EXPECT_TRUE(chart.legend->visible());
    // Three series but two entries: the one with an empty title gets none.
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
    ChartSeries* line = AddSeries(&chart, "Series1", SeriesKind::Line, "", clRed);
    AppendPoint(line, -5, "1", clRed);
    AppendPoint(line, 20, "2", clRed);
    AppendPoint(line, 7, "3", clRed);
    chart.replot();
    // Three points have the keys 0 to 2, and all of them must lie within the x range. The y range
    // must reach strictly past -5 and 20, so that the extreme points do not sit on the border.
    EXPECT_LE(chart.xAxis->range().lower, 0);
    EXPECT_GE(chart.xAxis->range().upper, 2);
    EXPECT_LT(chart.yAxis->range().lower, -5);
    EXPECT_GT(chart.yAxis->range().upper, 20);
    QVector<double> ticks;
    QVector<QString> texts;
    // The ticker is asked directly for its ticks and texts, which needs no drawing. The null
    // argument leaves out the sub-ticks.
    chart.xAxis->ticker()->generate(chart.xAxis->range(), QLocale(), QLatin1Char('g'), 6, ticks,
                                    nullptr, &texts);
    ASSERT_FALSE(ticks.isEmpty());
    for (int i = 0; i < ticks.size(); ++i) {
        // A tick between two points would have no label of its own, so ticks must be whole numbers
        // before they can serve as an index for Label.
        EXPECT_EQ(ticks[i], std::round(ticks[i]));
        EXPECT_EQ(texts[i], line->Label(static_cast<int>(ticks[i])));
    }
}

TEST_F(ChartSeriesTest, CrowdedLabelsAreThinned) {
    ChartSeries* bars = AddSeries(&chart, "Series2", SeriesKind::Bar, "", clRed);
    // The values cycle through -3 to 3: i = 1 gives -2, i = 6 gives 3 and i = 7 gives -3. Only the
    // number of points matters for the labels.
    for (int i = 1; i <= 499; ++i) AppendPoint(bars, i % 7 - 3, std::to_string(i), clRed);
    chart.replot();
    QVector<double> ticks;
    chart.xAxis->ticker()->generate(chart.xAxis->range(), QLocale(), QLatin1Char('g'), 6, ticks,
                                    nullptr, nullptr);
    // With 499 points in a 400 pixel chart a label for each would overlap. More than one must
    // remain, or the axis could not be read.
    EXPECT_GT(ticks.size(), 1);
    EXPECT_LE(ticks.size(), 10);
    EXPECT_LE(chart.yAxis->range().lower, -3);
}

TEST_F(ChartSeriesTest, AppendingQueuesOneRedraw) {
    ChartSeries* line = AddSeries(&chart, "Series1", SeriesKind::FastLine, "", clRed);
    int replots = 0;
    QObject::connect(&chart, &QCustomPlot::afterReplot, [&] { ++replots; });
    for (int i = 0; i < 1000; ++i) AppendPoint(line, i, "x", clRed);
    // Nothing is drawn until the event loop runs, and then the 1000 requests collapse into one
    // redraw. A replot for each point would make filling a chart slow.
    EXPECT_EQ(replots, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(replots, 1);
}

TEST_F(ChartSeriesTest, NonFiniteValuesLeaveTheAxesAlone) {
    ChartSeries* line = AddSeries(&chart, "Series1", SeriesKind::FastLine, "", clRed);
    AppendPoint(line, 1, "a", clRed);
    AppendPoint(line, std::numeric_limits<double>::quiet_NaN(), "b", clRed);
    AppendPoint(line, std::numeric_limits<double>::infinity(), "c", clRed);
    AppendPoint(line, 3, "d", clRed);
    chart.replot();
    // Only 1 and 3 may shape the range. One NaN or infinity taken into the minimum or maximum
    // would leave the axis without usable limits, yet both points still count, so that positions
    // and labels stay in step.
    EXPECT_TRUE(std::isfinite(chart.yAxis->range().upper));
    EXPECT_LT(chart.yAxis->range().upper, 4);
    EXPECT_EQ(line->Count(), 4);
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
            // The wanted channel must be more than twice each of the others. A pixel of (40, 120,
            // 40) counts as green, while white, grey and black text never do, since their channels
            // are equal.
            const bool green = p.green() > 60 && p.red() < p.green() / 2 && p.blue() < p.green() / 2;
            const bool blue = p.blue() > 100 && p.red() < p.blue() / 2 && p.green() < p.blue() / 2;
            // A wanted colour with any green part selects the green test, and any other the blue
            // one, so further colours would need a test of their own.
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
        QCustomPlot plot;
        SetUpChart(&plot, "");
        // The series is green and its points are blue, so the colour found in the image tells
        // which of the two the kind draws with.
        ChartSeries* series = AddSeries(&plot, "Series7", c.kind, "", clGreen);
        for (int i = 0; i < 20; ++i) AppendPoint(series, i % 5, "x", clBlue);
        EXPECT_GT(PixelsOf(plot, c.drawn), 50);
        EXPECT_EQ(PixelsOf(plot, c.absent), 0);
    }
}

}  // namespace
}  // namespace olv
