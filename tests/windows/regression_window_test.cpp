/*
 * Drives the regression window the way a user does: scripted answers feed the prompts, Button1 is
 * clicked, and the memos and chart series are read back by object name. The fixture gives each
 * test a fresh window, while runs inside one test share it, so text and points from an earlier run
 * are still there. First come the controls as they stand before a run, then complete runs, runs
 * that an error cuts short, and the longest possible entry. The last test builds its own window
 * without a notice recorder, to prove that an unexpected maths notice is reported as a test
 * failure.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "chart/ChartSeries.h"
#include "core/Colours.h"
#include "memo/Memo.h"
#include "tests/support/Recorders.h"
#include "tests/support/ScriptedPrompt.h"
#include "windows/RegressionWindow.h"

namespace olv {
namespace {

using test::ScriptedPrompt;
using Answers = std::vector<ScriptedPrompt::Answer>;

// Chart1's five series, then Chart2's three, each group in drawing order. The loops over this list
// check that a run filled, or left empty, all eight series.
const char* const kSeriesNames[] = {"Series1", "Series2", "Series5", "Series6",
                                    "Series4", "Series3", "Series7", "Series8"};

// Member order matters: the notice recorder is declared before the window, so it is in place when
// the window is constructed and is destroyed after it.
class RegressionWindowTest : public ::testing::Test {
protected:
    QStringList Lines(const char* memo) const {
        return MemoLines(window.findChild<QPlainTextEdit*>(memo));
    }
    ChartSeries* Series(const char* name) const { return window.findChild<ChartSeries*>(name); }

    // Clicks "Анализ" with the scripted answers; returns what the error
    // display showed.
    std::vector<std::string> Run(const Answers& answers) {
        // A new recorder for each call, so the result holds this run's errors only, whereas
        // notices collect over the whole test.
        test::ErrorRecorder errors;
        ScriptedPrompt prompt(test::WindowPrompt(), answers);
        window.findChild<QPushButton*>("Button1")->click();
        // Answers left over mean that the run stopped asking earlier than the test assumed, even
        // if its results happen to look right.
        EXPECT_EQ(prompt.Unused(), 0u);
        // Replaces the previous run's prompts; after two runs only the second run's calls can be
        // examined.
        calls = prompt.Calls();
        return errors.errors;
    }

    test::NoticeRecorder notices;
    olv::RegressionWindow window{test::WindowPrompt()};
    std::vector<test::PromptCall> calls;
};

TEST_F(RegressionWindowTest, LaysOutItsControlsOnTheClientArea) {
    // As the user sees it: the labels are fitted to their texts when first shown.
    window.show();
    EXPECT_EQ(window.windowTitle(),
              QStringLiteral("Регрессионный анализ и приближение функции к эмпирическим формулам"));
    EXPECT_EQ(window.size(), QSize(792, 442));
    const struct {
        const char* name;
        QRect geometry;
    } controls[] = {
        {"Label1", {8, 0, 94, 13}},       {"Label2", {200, 0, 94, 13}},
        {"Label3", {392, 0, 14, 13}},     {"Label4", {608, 0, 41, 13}},
        {"Label5", {24, 408, 125, 16}},   {"Label6", {24, 424, 129, 16}},
        {"Button1", {712, 408, 75, 25}},  {"Chart1", {8, 152, 400, 250}},
        {"Chart2", {408, 152, 377, 250}}, {"Memo1", {8, 16, 185, 129}},
        {"Memo2", {192, 16, 185, 129}},   {"Memo3", {384, 16, 217, 129}},
        {"Memo4", {608, 16, 177, 129}},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.name);
        const QWidget* control = window.findChild<QWidget*>(c.name);
        // A missing control ends the test here, before the pointer is used below.
        ASSERT_NE(control, nullptr);
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            // Labels keep their place and grow to show all of their text: in
            // the window font by 2 pixels at most.
            EXPECT_EQ(label->pos(), c.geometry.topLeft());
            // The designed size is a minimum and the text's own size hint another. Label1,
            // designed 94 wide, may be 94 to 96 wide, and its text must fit within that.
            EXPECT_GE(label->width(), std::max(c.geometry.width(), label->sizeHint().width()));
            EXPECT_LE(label->width(), c.geometry.width() + 2);
            EXPECT_GE(label->height(), std::max(c.geometry.height(), label->sizeHint().height()));
        } else {
            EXPECT_EQ(control->geometry(), c.geometry);
        }
    }
    EXPECT_EQ(window.findChild<QLabel*>("Label1")->text(), QStringLiteral("Результаты для  X"));
    EXPECT_EQ(window.findChild<QLabel*>("Label2")->text(), QStringLiteral("Результаты для  Y"));
    EXPECT_EQ(window.findChild<QPushButton*>("Button1")->text(), QStringLiteral("Анализ"));
    EXPECT_TRUE(window.findChild<QLabel*>("Label6")->font().underline());
}

TEST_F(RegressionWindowTest, MemosStartWithTheirLinesAndCarryTheirLabelsAsNames) {
    // A list with one empty string is a memo holding one empty line; Memo3's empty list means no
    // lines at all. The line counts after a run depend on this: Memo1 and Memo2 start at 1, Memo3
    // at 0.
    const struct {
        const char* name;
        QStringList lines;
        QString accessibleName;
    } memos[] = {
        {"Memo1", {QString()}, QStringLiteral("Результаты для X")},
        {"Memo2", {QString()}, QStringLiteral("Результаты для Y")},
        {"Memo3", {}, QStringLiteral("f(x)")},
        {"Memo4", {QString()}, QStringLiteral("Выводы")},
    };
    for (const auto& m : memos) {
        SCOPED_TRACE(m.name);
        const auto* memo = window.findChild<QPlainTextEdit*>(m.name);
        EXPECT_EQ(MemoLines(memo), m.lines);
        EXPECT_EQ(memo->accessibleName(), m.accessibleName);
        EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }
}

TEST_F(RegressionWindowTest, SeriesInTheOrderOfTheirCharts) {
    const struct {
        const char* name;
        const char* chart;
        SeriesKind kind;
        QString title;
        Colour colour;
    } series[] = {
        {"Series1", "Chart1", SeriesKind::FastLine, QStringLiteral("график y(x)"), clRed},
        {"Series2", "Chart1", SeriesKind::FastLine, QStringLiteral("f(x)=ax+b"), clGreen},
        {"Series5", "Chart1", SeriesKind::FastLine, QStringLiteral("f(x)=1/(ax+b)"), clYellow},
        {"Series6", "Chart1", SeriesKind::FastLine, QStringLiteral("f(x)=b+a/x"), clBlue},
        {"Series4", "Chart1", SeriesKind::FastLine, QStringLiteral("f(x)=x/(ax+b)"), clWhite},
        {"Series3", "Chart2", SeriesKind::Line, QStringLiteral("f(x)=y "), clRed},
        {"Series7", "Chart2", SeriesKind::FastLine, QStringLiteral("b*aEx"), clGreen},
        {"Series8", "Chart2", SeriesKind::FastLine, QStringLiteral("b*eEax"), clBlue},
    };
    // The series' plottables in drawing order, without the casings under light lines.
    std::map<std::string, std::vector<QCPAbstractPlottable*>> drawn;
    // Casings are plottables too, so they are left out by the end of their object name; otherwise
    // they would shift the positions compared below.
    for (const char* name : {"Chart1", "Chart2"}) {
        auto* chart = window.findChild<QCustomPlot*>(name);
        for (int i = 0; i < chart->plottableCount(); ++i)
            if (!chart->plottable(i)->objectName().endsWith(QStringLiteral("Casing")))
                drawn[name].push_back(chart->plottable(i));
    }
    // The next expected place in each chart, starting at 0 on first use. The rows above must
    // therefore stand in drawing order within their chart.
    std::map<std::string, std::size_t> position;
    for (const auto& s : series) {
        SCOPED_TRACE(s.name);
        auto* chart = window.findChild<QCustomPlot*>(s.chart);
        // Searched from the chart and not from the window, so a series that belongs to the other
        // chart is not found.
        const ChartSeries* one = chart->findChild<ChartSeries*>(s.name);
        ASSERT_NE(one, nullptr);
        EXPECT_EQ(one->Kind(), s.kind);
        EXPECT_EQ(one->Title(), s.title);
        EXPECT_EQ(one->SeriesColour(), s.colour);
        // Guards the index below when a chart has fewer plottables than the table has rows.
        ASSERT_LT(position[s.chart], drawn[s.chart].size());
        EXPECT_EQ(drawn[s.chart][position[s.chart]++], one->Plottable());
    }
}

TEST_F(RegressionWindowTest, ThreePairsWithTheirDefaults) {
    // A cancelled prompt counts as its default here: six of them enter the pairs 1, 1 and 2, 2 and
    // 3, 3.
    const auto C = ScriptedPrompt::Cancel;
    // 1, 1  2, 2  3, 3: formula 3's v = x/y is constant, which ends the run.
    const auto errors = Run({C, C, C, C, C, C, "STOP"});
    EXPECT_EQ(errors, std::vector<std::string>{"Invalid floating point operation."});

    const std::string x = "введите очередное значение X";
    const std::string y = "Введите очередное значение Y";
    const std::string stop = "введите STOP чтобы закончить ввод";
    ASSERT_EQ(calls.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const bool isY = i % 2 == 1;
        EXPECT_EQ(calls[i].caption, isY ? y : x);
        EXPECT_EQ(calls[i].prompt, isY ? "Введите Y" : stop);
        // X and Y of one pair share a default, the pair's number: calls 0 and 1 offer 1, calls 4
        // and 5 offer 3, and call 6, answered with STOP, offers 4.
        EXPECT_EQ(calls[i].defaultText, std::to_string(i / 2 + 1));
    }

    // The data and the fitted line coincide, since a=1 and b=0 give back 1, 2, 3; only the point
    // colour tells Series2 from the other two.
    for (const char* name : {"Series1", "Series3", "Series2"}) {
        SCOPED_TRACE(name);
        const ChartSeries* s = Series(name);
        ASSERT_EQ(s->Count(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(s->Value(i), i + 1);
            EXPECT_EQ(s->Label(i), QString::number(i + 1));
            EXPECT_EQ(s->PointColour(i), std::string(name) == "Series2" ? clGreen : clRed);
        }
    }
    // Each fit writes five lines: r, a, b, its name and a rule. Fifteen lines are the straight
    // line and formulas 1 and 2, so index 13 is the name of the last fit finished before the
    // error.
    const QStringList fits = Lines("Memo3");
    ASSERT_EQ(fits.size(), 15);
    EXPECT_EQ(fits.mid(0, 5),
              (QStringList{"r=1", "a=1", "b=0", "Линейной зависимости", "--------------------"}));
    EXPECT_EQ(fits[13], QStringLiteral(" зависимость b+a/x"));
    EXPECT_EQ(Series("Series5")->Count(), 3);
    EXPECT_EQ(Series("Series6")->Count(), 3);
    // Formula 3's own series: the error comes before any of its points are added.
    EXPECT_EQ(Series("Series4")->Count(), 0);

    // X and Y are the same values: the same listing, below the empty line.
    const QStringList xs = Lines("Memo1");
    // The initial empty line plus 13 statistics; m1=2 is the mean of 1, 2 and 3.
    ASSERT_EQ(xs.size(), 14);
    EXPECT_EQ(xs[0], QString());
    EXPECT_EQ(xs[1], QStringLiteral("m1=2"));
    EXPECT_EQ(xs[12], QStringLiteral("U3=0.707106781186548"));
    EXPECT_EQ(xs[13], QStringLiteral("U4=0"));
    EXPECT_EQ(Lines("Memo2"), xs);
    EXPECT_EQ(Lines("Memo4"), QStringList{QString()});
}

TEST_F(RegressionWindowTest, RunsThatEndBeforeWritingLeaveTheWindowUnchanged) {
    // The cases share one window without a reset, which works only because each of them leaves it
    // as it was. STOP ends the entry at an X prompt; at a Y prompt it is read as a number and
    // fails. 4E38 exceeds the largest single, about 3.4E38, and ends the run at that answer, so
    // its script needs no STOP.
    const struct {
        const char* name;
        Answers answers;
        std::string error;
    } cases[] = {
        {"STOP at a Y prompt", {"1", "STOP"}, "'STOP' is not a valid floating point value."},
        {"STOP at once", {"STOP"}, "Invalid floating point operation."},
        {"a value beyond the single range", {"1", "4E38"}, "Floating point overflow."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(c.answers), std::vector<std::string>{c.error});
        EXPECT_EQ(Lines("Memo1"), QStringList{QString()});
        EXPECT_EQ(Lines("Memo2"), QStringList{QString()});
        EXPECT_EQ(Lines("Memo3"), QStringList{});
        EXPECT_EQ(Lines("Memo4"), QStringList{QString()});
        for (const char* name : kSeriesNames) EXPECT_EQ(Series(name)->Count(), 0) << name;
    }
}

TEST_F(RegressionWindowTest, AZeroYEndsTheRunBeforeTheFirstFormula) {
    // Formula 1 is fitted through 1/y, so the pair 2, 0 divides by zero. The straight line needs
    // no reciprocal and is already written and drawn by then.
    const auto errors = Run({"0.1", "1", "2", "0", "3", "2", "STOP"});
    EXPECT_EQ(errors, std::vector<std::string>{"Floating point division by zero."});
    // Labels show X after rounding to single: the single nearest to 0.1, printed with 15 digits.
    EXPECT_EQ(Series("Series1")->Label(0), QStringLiteral("0.100000001490116"));
    EXPECT_EQ(Lines("Memo3").size(), 5);
    EXPECT_EQ(Lines("Memo3").last(), QStringLiteral("--------------------"));
    EXPECT_EQ(Lines("Memo1").size(), 14);
    EXPECT_EQ(Lines("Memo2").size(), 14);
    EXPECT_EQ(Series("Series2")->Count(), 3);
    EXPECT_EQ(Series("Series5")->Count(), 0);
}

TEST_F(RegressionWindowTest, TwoRunsAppendEverything) {
    const Answers pairs = {"1", "5", "2", "3", "4", "2", "STOP"};
    ASSERT_EQ(Run(pairs), std::vector<std::string>{});
    ASSERT_EQ(Run(pairs), std::vector<std::string>{});

    const QStringList fits = Lines("Memo3");
    ASSERT_EQ(fits.size(), 60);
    EXPECT_EQ(fits.mid(30), fits.mid(0, 30));
    EXPECT_EQ(fits.mid(5, 10),
              (QStringList{"r=0.992064595222473", "a=0.0976190641522408", "b=0.116666615009308",
                           " зависимость 1/(ax+b)", "--------------------", "r=1", "a=4", "b=1",
                           " зависимость b+a/x", "--------------------"}));
    for (const char* memo : {"Memo1", "Memo2"}) {
        SCOPED_TRACE(memo);
        const QStringList lines = Lines(memo);
        ASSERT_EQ(lines.size(), 27);
        EXPECT_EQ(lines.mid(14), lines.mid(1, 13));
    }
    EXPECT_EQ(Lines("Memo4"), QStringList{QString()});

    // Formula 1 at x = 1, 2, 4: for x = 1, 1/(0.097619 + 0.116667) = 4.66667. Being float, each
    // literal is rounded to the nearest single, which the plotted value must equal exactly.
    const float formula1[] = {4.66666746139526f, 3.2061071395874f, 1.97183096408844f};
    for (const char* name : kSeriesNames) {
        SCOPED_TRACE(name);
        const ChartSeries* s = Series(name);
        ASSERT_EQ(s->Count(), 6);
        const auto* graph = static_cast<const QCPGraph*>(s->Plottable());
        for (int i = 0; i < 6; ++i) {
            // Points are placed by a running index that continues over both runs, 0 to 5; the X
            // value appears only in the label.
            EXPECT_EQ(graph->data()->at(i)->key, i);
            EXPECT_EQ(s->Value(i), s->Value(i % 3));
            EXPECT_EQ(s->Label(i), (QStringList{"1", "2", "4"}[i % 3]));
        }
    }
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Series("Series1")->Value(i), (std::vector<double>{5, 3, 2}[i % 3]));
        EXPECT_EQ(Series("Series5")->Value(i), formula1[i % 3]);
        // With a=4 and b=1, b+a/x gives 1+4/1=5, 1+4/2=3 and 1+4/4=2, exactly the data, hence r=1
        // for this fit.
        EXPECT_EQ(Series("Series6")->Value(i), (std::vector<double>{5, 3, 2}[i % 3]));
    }
    // The point has a colour of its own, not the clGreen of its series.
    EXPECT_EQ(Series("Series7")->PointColour(0), clGray);
    EXPECT_EQ(notices.notices, std::vector<std::string>{});
}

TEST_F(RegressionWindowTest, EntryEndsByItselfAfter499Pairs) {
    Answers answers;
    // No STOP at the end: the entry has to finish by itself. Y stays positive, so the logarithms
    // raise no notice, and i % 7 keeps the points off an exact straight line.
    for (int i = 1; i <= 499; ++i) {
        answers.push_back(std::to_string(i));
        answers.push_back(std::to_string(100 + 3 * i + i % 7));
    }
    EXPECT_EQ(Run(answers), std::vector<std::string>{});
    // Two prompts for each of 499 pairs and none after them; the last one is the Y prompt of pair
    // 499.
    EXPECT_EQ(calls.size(), 998u);
    EXPECT_EQ(calls.back().defaultText, "499");
    EXPECT_EQ(Lines("Memo3").size(), 30);
    for (const char* name : kSeriesNames) EXPECT_EQ(Series(name)->Count(), 499) << name;
    EXPECT_EQ(Series("Series1")->Label(498), QStringLiteral("499"));
    EXPECT_EQ(notices.notices, std::vector<std::string>{});
}

// A run whose negative y raises the logarithms' notices, in a test that
// records its errors but expects no notice.
void RunWithANegativeYExpectingNoNotice() {
    test::ErrorRecorder errors;
    olv::RegressionWindow window{test::WindowPrompt()};
    // No y is 0, so the reciprocals pass and the run reaches the logarithms, where -2 is outside
    // the domain.
    ScriptedPrompt prompt(test::WindowPrompt(), {"1", "1", "2", "-2", "3", "3", "STOP"});
    window.findChild<QPushButton*>("Button1")->click();
}

// The notice fails the test at once; no box opens and nothing waits for one.
TEST(RegressionWindowNotices, AnUnexpectedMathNoticeFailsTheTestInsteadOfOpeningABox) {
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        RunWithANegativeYExpectingNoNotice();
    }
    // Checked after the reporter's block has closed: while it lives, a failure of these checks
    // would land in the array too instead of failing the test.
    ASSERT_EQ(failures.size(), 2);
    const char* notices[] = {"\"log10: DOMAIN error\"", "\"log: DOMAIN error\""};
    for (int i = 0; i < 2; ++i) {
        // Nonfatal, so the run goes on after the first notice and the second one is still raised;
        // they are expected in that order.
        EXPECT_TRUE(failures.GetTestPartResult(i).nonfatally_failed());
        EXPECT_NE(std::string(failures.GetTestPartResult(i).message()).find(notices[i]),
                  std::string::npos)
            << failures.GetTestPartResult(i).message();
    }
}

}  // namespace
}  // namespace olv
