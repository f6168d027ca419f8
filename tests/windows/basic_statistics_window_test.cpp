/*
 * Runs the basic statistics window from its button to its edits, memo and charts, without a
 * dialog. Run scripts the answers on the shared WindowPrompt, clicks the button and checks that
 * the script was used up; the tests then read the results by object name. Edits are overwritten by
 * each run, while the memo and the three series grow, so tests with several runs expect the
 * earlier lines and points too. The layout tests need no run.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>
#include <string>
#include <vector>

#include "chart/ChartSeries.h"
#include "core/Colours.h"
#include "memo/Memo.h"
#include "tests/support/Recorders.h"
#include "tests/support/ScriptedPrompt.h"
#include "windows/BasicStatisticsWindow.h"

namespace {

using olv::test::ScriptedPrompt;

// The two conclusions a run can append to the memo. They are compared letter by letter, so these
// must stay exactly as the window writes them.
constexpr const char* kDeparts = "Закон распределения чисел можно отличным от нормального";
constexpr const char* kNormal = "Закон распределения чисел можно считать нормальным";

// Value and label of one chart point. The comparison is exact, without a tolerance, so expected
// values that went through single precision are written out in full.
struct Point {
    double value;
    std::string label;
    bool operator==(const Point&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show points in failure
// messages, where it would otherwise print raw bytes.
void PrintTo(const Point& p, std::ostream* os) { *os << p.value << " \"" << p.label << "\""; }

// A fresh basic statistics window, driven through its button with a scripted
// prompt; notices and errors are recorded instead of shown.
class BasicStatisticsWindowTest : public ::testing::Test {
protected:
    BasicStatisticsWindowTest()
        : window_(std::make_unique<olv::BasicStatisticsWindow>(olv::test::WindowPrompt())) {}

    // The click returns when the run is over, so the script needs to live only for this call.
    // Unused() == 0 shows that the run asked for every answer, and a question too many fails
    // inside the prompt. A run that ends with an error therefore needs a script that stops at the
    // failing answer.
    void Run(std::vector<ScriptedPrompt::Answer> answers) {
        ScriptedPrompt prompt(olv::test::WindowPrompt(), std::move(answers));
        window_->findChild<QPushButton*>("Button1")->click();
        EXPECT_EQ(prompt.Unused(), 0u);
        for (const auto& call : prompt.Calls())
            EXPECT_EQ(call.caption, "введите очередное значение");
    }

    std::string EditText(int number) const {
        const QString name = QStringLiteral("Edit%1").arg(number);
        // EditText(4) reads "Edit4". A missing edit fails the test and reads as "", so the caller
        // goes on to its other checks.
        const auto* edit = window_->findChild<QLineEdit*>(name);
        EXPECT_NE(edit, nullptr) << name.toStdString();
        return edit ? edit->text().toStdString() : "";
    }

    std::vector<std::string> MemoLines() const {
        std::vector<std::string> lines;
        // The qualified name is needed, as this method hides the function of the same name.
        for (const QString& line : olv::MemoLines(window_->findChild<QPlainTextEdit*>("Memo1")))
            lines.push_back(line.toStdString());
        return lines;
    }

    // The points of a series; every point of this window is red.
    std::vector<Point> Points(const char* series) const {
        const auto* s = window_->findChild<olv::ChartSeries*>(series);
        // EXPECT, because ASSERT can't be used in a function that returns a value. The loop
        // condition therefore tests s again and yields no points for a missing series.
        EXPECT_NE(s, nullptr) << series;
        std::vector<Point> points;
        for (int i = 0; s && i < s->Count(); ++i) {
            EXPECT_EQ(s->PointColour(i), olv::clRed) << series << " point " << i;
            points.push_back({s->Value(i), s->Label(i).toStdString()});
        }
        return points;
    }

    // Before a successful run each edit shows its own object name and the memo only its heading.
    void ExpectUntouchedTextFields() const {
        for (int i = 1; i <= 18; ++i) EXPECT_EQ(EditText(i), "Edit" + std::to_string(i));
        EXPECT_EQ(MemoLines(), std::vector<std::string>{"ВЫВОДЫ:"});
    }

    // The window shows the mean and the variance twice, so each pair must agree after every
    // successful run.
    void ExpectPairedEditsAgree() const {
        EXPECT_EQ(EditText(4), EditText(8));   // m1, the mean
        EXPECT_EQ(EditText(5), EditText(10));  // M2 and D
    }

    // The recorders are declared before the window and so are destroyed after it: a message raised
    // while the window closes is still recorded.
    olv::test::NoticeRecorder notices_;
    olv::test::ErrorRecorder errors_;
    std::unique_ptr<olv::BasicStatisticsWindow> window_;
};

TEST_F(BasicStatisticsWindowTest, IsLaidOutAsDesigned) {
    // As the user sees it: the labels are fitted to their texts when first shown.
    window_->show();
    EXPECT_EQ(window_->windowTitle().toStdString(),
              "Нахождение основных статистических параметров генеральной совокупности");
    EXPECT_EQ(window_->size(), QSize(790, 556));  // outer 798 x 583

    // Positions and sizes within the window. For labels the width is a minimum, for the other
    // controls all four numbers are exact.
    const struct {
        const char* name;
        int left, top, width, height;
    } controls[] = {
        {"Label1", 24, 24, 14, 13},     {"Label2", 24, 48, 14, 13},
        {"Label3", 24, 72, 14, 13},     {"Label4", 24, 96, 14, 13},
        {"Label5", 24, 128, 15, 13},    {"Label6", 24, 160, 15, 13},
        {"Label7", 24, 184, 15, 13},    {"Label8", 216, 24, 43, 13},
        {"Label9", 216, 56, 14, 13},    {"Label10", 208, 88, 57, 13},
        {"Label11", 192, 112, 73, 13},  {"Label12", 192, 136, 73, 13},
        {"Label13", 192, 152, 54, 13},  {"Label14", 424, 32, 7, 13},
        {"Label15", 424, 56, 7, 13},    {"Label16", 424, 88, 14, 13},
        {"Label17", 424, 112, 14, 13},  {"Label18", 424, 152, 20, 13},
        {"Label19", 424, 176, 23, 13},  {"Label20", 256, 208, 335, 13},
        {"Label21", 256, 224, 329, 13}, {"Edit1", 56, 24, 121, 21},
        {"Edit2", 56, 48, 121, 21},     {"Edit3", 56, 72, 121, 21},
        {"Edit4", 56, 96, 121, 21},     {"Edit5", 56, 128, 121, 21},
        {"Edit6", 56, 152, 121, 21},    {"Edit7", 56, 184, 121, 21},
        {"Edit8", 272, 24, 121, 21},    {"Edit9", 272, 56, 121, 21},
        {"Edit10", 272, 80, 121, 21},   {"Edit11", 272, 112, 121, 21},
        {"Edit12", 272, 144, 121, 21},  {"Edit13", 456, 24, 121, 21},
        {"Edit14", 456, 56, 121, 21},   {"Edit15", 456, 80, 121, 21},
        {"Edit16", 456, 112, 121, 21},  {"Edit17", 456, 144, 121, 21},
        {"Edit18", 456, 176, 121, 21},  {"Memo1", 592, 24, 193, 73},
        {"Button1", 496, 528, 113, 25}, {"Chart1", 8, 248, 489, 305},
        {"Chart2", 504, 248, 281, 274}, {"Chart3", 592, 104, 193, 145},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.name);
        const auto* control = window_->findChild<QWidget*>(c.name);
        ASSERT_NE(control, nullptr);
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            // A label widens to its text where the window font needs more room.
            // That font's captions are as wide as designed give or take 2
            // pixels, so each label keeps its designed place, at most 2 pixels
            // wider.
            EXPECT_EQ(label->pos(), QPoint(c.left, c.top));
            EXPECT_EQ(label->height(), c.height);
            EXPECT_GE(label->width(), c.width);
            EXPECT_LE(label->width(), c.width + 2);
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
            // A widened label must not run under an edit, chart, memo or button. Labels are not
            // compared with each other, which also leaves out the label itself.
            for (const QWidget* other :
                 window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (qobject_cast<const QLabel*>(other) == nullptr) {
                    EXPECT_FALSE(label->geometry().intersects(other->geometry()))
                        << "under " << other->objectName().toStdString();
                }
            }
        } else {
            EXPECT_EQ(control->geometry(), QRect(c.left, c.top, c.width, c.height));
        }
    }

    const struct {
        const char* name;
        const char* text;
    } labels[] = {
        {"Label1", "m2"},
        {"Label2", "m3"},
        {"Label3", "m4"},
        {"Label4", "m1"},
        {"Label5", "M2"},
        {"Label6", "M3"},
        {"Label7", "M4"},
        {"Label8", "Среднее"},
        {"Label9", "N="},
        {"Label10", "Дисперсия"},
        {"Label11", "ст.отклонение"},
        {"Label12", "Несмещенная"},
        {"Label13", "дисперсия"},
        {"Label14", "A"},
        {"Label15", "E"},
        {"Label16", "U3"},
        {"Label17", "U4"},
        {"Label18", "MIN"},
        {"Label19", "MAX"},
    };
    for (const auto& l : labels) {
        SCOPED_TRACE(l.name);
        EXPECT_EQ(window_->findChild<QLabel*>(l.name)->text().toStdString(), l.text);
    }
    // The credit lines are checked for their look and for having a text, but not for what it says.
    for (const char* credit : {"Label20", "Label21"}) {
        SCOPED_TRACE(credit);
        const auto* label = window_->findChild<QLabel*>(credit);
        EXPECT_FALSE(label->text().isEmpty());
        EXPECT_TRUE(label->font().italic());
        EXPECT_EQ(label->font().pixelSize(), 11);
        EXPECT_EQ(label->palette().color(label->foregroundRole()), QColor(255, 0, 0));
    }
    EXPECT_EQ(window_->findChild<QPushButton*>("Button1")->text().toStdString(), "Начать анализ");
}

// The names let a screen reader announce each edit. Edit12 joins the texts of Label12 and Label13,
// which form one caption on two lines.
TEST_F(BasicStatisticsWindowTest, EditsAndTheMemoAreNamedByTheirLabels) {
    const struct {
        const char* edit;
        const char* name;
    } edits[] = {
        {"Edit1", "m2"},
        {"Edit2", "m3"},
        {"Edit3", "m4"},
        {"Edit4", "m1"},
        {"Edit5", "M2"},
        {"Edit6", "M3"},
        {"Edit7", "M4"},
        {"Edit8", "Среднее"},
        {"Edit9", "N="},
        {"Edit10", "Дисперсия"},
        {"Edit11", "ст.отклонение"},
        {"Edit12", "Несмещенная дисперсия"},
        {"Edit13", "A"},
        {"Edit14", "E"},
        {"Edit15", "U3"},
        {"Edit16", "U4"},
        {"Edit17", "MIN"},
        {"Edit18", "MAX"},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.edit);
        EXPECT_EQ(window_->findChild<QLineEdit*>(e.edit)->accessibleName().toStdString(), e.name);
    }
    EXPECT_FALSE(window_->findChild<QPlainTextEdit*>("Memo1")->accessibleName().isEmpty());
}

TEST_F(BasicStatisticsWindowTest, TabOrderFollowsTheDesign) {
    // Tab order is not the numerical order: the memo comes between Edit16 and Edit17, and Chart3
    // is last.
    const std::vector<std::string> expected = {
        "Button1", "Chart1", "Chart2", "Edit1", "Edit2",  "Edit3",  "Edit4",  "Edit5",
        "Edit6",   "Edit7",  "Edit8",  "Edit9", "Edit10", "Edit11", "Edit12", "Edit13",
        "Edit14",  "Edit15", "Edit16", "Memo1", "Edit17", "Edit18", "Chart3"};
    std::vector<std::string> chain;
    QWidget* w = window_->findChild<QWidget*>("Button1");
    // The focus chain is a ring, so the walk starts at Button1 and takes as many widgets as are
    // expected instead of looking for an end.
    for (std::size_t k = 0; k < expected.size(); ++k) {
        chain.push_back(w->objectName().toStdString());
        // Skip the inner widgets Qt keeps in the chain (the memo's viewport).
        do {
            // Moves on at least once, then past widgets that have no name or are not direct
            // children of the window.
            w = w->nextInFocusChain();
        } while (w->objectName().isEmpty() || w->parentWidget() != window_.get());
    }
    EXPECT_EQ(chain, expected);
}

TEST_F(BasicStatisticsWindowTest, ShowsItsNamesAndTheMemoHeadingBeforeTheFirstRun) {
    ExpectUntouchedTextFields();
    for (const char* series : {"Series1", "Series2", "Series3"})
        EXPECT_TRUE(Points(series).empty());
}

// The moments can be checked by hand. The squares add up to 30, the cubes to 100 and the fourth
// powers to 354, so m2 = 30/4 = 7.5, m3 = 25 and m4 = 88.5. With the mean 2.5, M2 = 7.5 - 6.25 =
// 1.25 and M4 = (5.0625 + 0.0625 + 0.0625 + 5.0625)/4 = 2.5625. M3 and A are 0 by symmetry, and E
// = 2.5625/1.5625 - 3 = -1.36.
TEST_F(BasicStatisticsWindowTest, OneTwoThreeFour) {
    Run({"1", "2", "3", "4", "STOP"});
    EXPECT_TRUE(errors_.errors.empty());
    EXPECT_TRUE(notices_.notices.empty());

    const struct {
        int edit;
        const char* text;
    } expected[] = {
        {1, "7.5"},                 // m2
        {2, "25"},                  // m3
        {3, "88.5"},                // m4
        {4, "2.5"},                 // m1
        {5, "1.25"},                // M2
        {6, "0"},                   // M3
        {7, "2.5625"},              // M4
        {8, "2.5"},                 // the mean
        {9, "4"},                   // N
        {10, "1.25"},               // D
        {11, "1.11803398874989"},   // the standard deviation
        {12, "1.66666662693024"},   // D0, the single nearest 5/3
        {13, "0"},                  // A
        {14, "-1.36"},              // E
        {15, "0.717137165600636"},  // U3
        {16, "0.581914373962646"},  // U4
        {17, "1"},                  // MIN
        {18, "4"},                  // MAX
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.edit);
        EXPECT_EQ(EditText(e.edit), e.text);
    }
    ExpectPairedEditsAgree();
    // |E| = 1.36 is at least half the standard error of the excess.
    EXPECT_EQ(MemoLines(), (std::vector<std::string>{"ВЫВОДЫ:", kDeparts}));
    // Series1 holds the values as entered, labelled with their place in the sample.
    EXPECT_EQ(Points("Series1"), (std::vector<Point>{{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}}));
    // Each value less the mean 2.5: 1 gives -1.5 and 4 gives 1.5. Series2 and Series3 get the same
    // points.
    const std::vector<Point> deviations = {{-1.5, "1"}, {-0.5, "2"}, {0.5, "3"}, {1.5, "4"}};
    EXPECT_EQ(Points("Series2"), deviations);
    EXPECT_EQ(Points("Series3"), deviations);
}

// A second run overwrites the edits and appends its conclusion and points; its
// deviations are taken from the stored single mean 3.142857074737548828125.
TEST_F(BasicStatisticsWindowTest, TwoRunsInARow) {
    Run({"1", "2", "3", "4", "STOP"});
    Run({"1", "3", "3", "3", "3", "4", "5", "STOP"});
    EXPECT_TRUE(errors_.errors.empty());

    // The mean is 22/7, but it passes through single precision. The 15 digits shown are those of
    // the nearest single, which differs from 3.14285714285714 from the eighth digit on.
    EXPECT_EQ(EditText(8), "3.14285707473755");
    EXPECT_EQ(EditText(9), "7");
    EXPECT_EQ(EditText(17), "1");
    EXPECT_EQ(EditText(18), "5");
    ExpectPairedEditsAgree();
    // The second sample lies closely around 3 and its excess is only about -0.009, so it draws the
    // other conclusion. The first run's line stays above it.
    EXPECT_EQ(MemoLines(), (std::vector<std::string>{"ВЫВОДЫ:", kDeparts, kNormal}));

    // Four points of the first run, then seven of the second. The labels start again at "1"
    // because they count within a run.
    EXPECT_EQ(Points("Series1"), (std::vector<Point>{{1, "1"},
                                                     {2, "2"},
                                                     {3, "3"},
                                                     {4, "4"},
                                                     {1, "1"},
                                                     {3, "2"},
                                                     {3, "3"},
                                                     {3, "4"},
                                                     {3, "5"},
                                                     {4, "6"},
                                                     {5, "7"}}));
    // The first four come from the mean 2.5, the rest from the stored single mean: 3 -
    // 3.142857074737548828125 = -0.142857074737548828125. Deviations from an exact 22/7 would fail
    // the comparison.
    const std::vector<Point> deviations = {{-1.5, "1"},
                                           {-0.5, "2"},
                                           {0.5, "3"},
                                           {1.5, "4"},
                                           {-2.142857074737548828125, "1"},
                                           {-0.142857074737548828125, "2"},
                                           {-0.142857074737548828125, "3"},
                                           {-0.142857074737548828125, "4"},
                                           {-0.142857074737548828125, "5"},
                                           {0.857142925262451171875, "6"},
                                           {1.857142925262451171875, "7"}};
    EXPECT_EQ(Points("Series2"), deviations);
    EXPECT_EQ(Points("Series3"), deviations);
}

TEST_F(BasicStatisticsWindowTest, AFullSampleFillsTheChartsInOneRun) {
    // Cancel accepts the default text, and the defaults count up from 1. There is no "STOP": the
    // run must end by itself after 499 values, as a further question would fail the test as
    // unscripted.
    Run(std::vector<ScriptedPrompt::Answer>(499, ScriptedPrompt::Cancel));  // the values 1 to 499
    EXPECT_TRUE(errors_.errors.empty());
    EXPECT_EQ(EditText(9), "499");
    // The mean of 1 to 499 is (1 + 499)/2 = 250, so the deviations run from 1 - 250 = -249 to 249.
    EXPECT_EQ(EditText(8), "250");
    EXPECT_EQ(EditText(17), "1");
    EXPECT_EQ(EditText(18), "499");
    ExpectPairedEditsAgree();
    const std::vector<Point> values = Points("Series1");
    const std::vector<Point> bars = Points("Series2");
    ASSERT_EQ(values.size(), 499u);
    ASSERT_EQ(bars.size(), 499u);
    EXPECT_EQ(Points("Series3"), bars);
    EXPECT_EQ(values.back(), (Point{499, "499"}));
    EXPECT_EQ(bars.front(), (Point{-249, "1"}));
    EXPECT_EQ(bars.back(), (Point{249, "499"}));
}

// A failing run leaves what it had written: at most the values on Series1.
TEST_F(BasicStatisticsWindowTest, FailingRunsLeaveOnlyWhatWasWritten) {
    // The cases fail at different stages. A bad entry plots nothing, not even the good value
    // before it, since Series1 is filled after the input ends. Later failures leave the values
    // there. A single ends near 3.4e38: 5e9 to the fourth power is 6.25e38 and too large, while
    // 3e9 gives 8.1e37 and fits, but the difference 6e9 gives about 1.3e39.
    const struct {
        const char* name;
        std::vector<ScriptedPrompt::Answer> answers;
        std::string error;
        // The points expected on Series1, as singles: 1.1 is stored as 1.10000002384185791015625.
        std::vector<Point> plotted;
    } cases[] = {
        {"no values", {"STOP"}, "Invalid floating point operation.", {}},
        {"one value", {"7", "STOP"}, "Invalid floating point operation.", {{7, "1"}}},
        {"all equal",
         {"5", "5", "5", "STOP"},
         "Invalid floating point operation.",
         {{5, "1"}, {5, "2"}, {5, "3"}}},
        {"all equal, no exact binary form",
         {"1.1", "1.1", "STOP"},
         "Invalid floating point operation.",
         {{1.10000002384185791015625, "1"}, {1.10000002384185791015625, "2"}}},
        {"fourth power beyond single",
         {"1", "5e9", "3", "STOP"},
         "Floating point overflow.",
         {{1, "1"}, {5e9, "2"}}},
        {"fourth power of the difference beyond single",
         {"-3e9", "3e9", "STOP"},
         "Floating point overflow.",
         {{-3e9, "1"}, {3e9, "2"}}},
        {"not the stop word", {"1", "stop"}, "'stop' is not a valid floating point value.", {}},
        {"beyond single at entry", {"1", "1e39"}, "Floating point overflow.", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, because points left on Series1 by one case would show up in
        // the next.
        window_ = std::make_unique<olv::BasicStatisticsWindow>(olv::test::WindowPrompt());
        // The recorder outlives the windows, so its list is emptied by hand.
        errors_.errors.clear();
        Run(c.answers);
        EXPECT_EQ(errors_.errors, std::vector<std::string>{c.error});
        EXPECT_EQ(Points("Series1"), c.plotted);
        EXPECT_TRUE(Points("Series2").empty());
        EXPECT_TRUE(Points("Series3").empty());
        // Neither the edits nor the memo may change, even where the calculation had already begun.
        ExpectUntouchedTextFields();
    }
    EXPECT_TRUE(notices_.notices.empty());
}

// The failed run must leave no values behind in the calculation: N is 4, not 7.
TEST_F(BasicStatisticsWindowTest, TheNextRunStartsAfreshAfterAnError) {
    Run({"5", "5", "5", "STOP"});
    Run({"1", "2", "3", "4", "STOP"});
    EXPECT_EQ(errors_.errors, std::vector<std::string>{"Invalid floating point operation."});
    EXPECT_EQ(EditText(9), "4");
    EXPECT_EQ(MemoLines(), (std::vector<std::string>{"ВЫВОДЫ:", kDeparts}));
    // Three values of the failed run and four of the good one. Series2 has only the latter four,
    // as the failed run stopped before its deviations were plotted.
    EXPECT_EQ(Points("Series1").size(), 7u);
    EXPECT_EQ(Points("Series2").size(), 4u);
}

}  // namespace
