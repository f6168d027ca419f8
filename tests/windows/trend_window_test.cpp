// The main window, offscreen, inside the real window set: its layout, trend
// runs started from "Начать анализ" and what they leave in the columns and on
// the chart, the header drag, the status line and the web link.
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <QApplication>
#include <QDesktopServices>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>

#include <string>
#include <vector>

#include "app/WindowSet.h"
#include "chart/ChartSeries.h"
#include "core/Colours.h"
#include "desktop/HomePage.h"
#include "memo/Memo.h"
#include "tests/support/Recorders.h"
#include "tests/support/ScriptedPrompt.h"
#include "windows/ColumnHeader.h"
#include "windows/HelpWindow.h"
#include "windows/StatisticsLauncher.h"
#include "windows/TrendWindow.h"

// Failure messages show texts, not code units.
static void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// The window set of the running test: the fixture's.
WindowSet* theWindows = nullptr;
// Valid only from SetUp to TearDown, which set and clear the pointer; a call outside a running
// test would dereference null.
WindowSet& Windows() { return *theWindows; }

using olv::test::ScriptedPrompt;
using Answers = std::vector<ScriptedPrompt::Answer>;

QString Utf8(const char* text) { return QString::fromUtf8(text); }

// Converts each literal from UTF-8 separately, so the Cyrillic expectations compare equal to the
// texts held by the controls.
QStringList Utf8List(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* t : texts) list << Utf8(t);
    return list;
}

struct Point {
    double value;
    QString label;
    olv::Colour colour;
    // Compares the doubles exactly, without a tolerance; this works because the expected points
    // are whole numbers such as 10, 12 and 14.
    bool operator==(const Point&) const = default;
};

void PrintTo(const Point& p, std::ostream* os) {
    *os << "{" << p.value << ", \"" << p.label.toStdString() << "\", " << p.colour << "}";
}

// Entry k - 1 holds the lines of Memo k before a run. A column that looks empty still counts as
// one empty line, so the results of a run start on its second line, while in Memo6 they start on
// the third.
const QStringList kInitial[7] = {
    {QString()}, {QString()},          {QString()},
    {QString()}, Utf8List({"y=a+bx"}), Utf8List({"На последний", "год темп роста="}),
    {QString()},
};

// Each test gets a fresh window set and error recorder. The helpers look controls up by object
// name in the main window on each call, so a renamed control fails here at run time, not when
// compiling.
class TrendWindowTest : public ::testing::Test {
protected:
    // The pointer is set first because Windows(), and with it each helper, goes through it. The
    // wait lets the window be exposed before a test sends mouse events or reads geometry; if it
    // fails, the test body is not run.
    void SetUp() override {
        theWindows = &windows_;
        windows_.ShowMain();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Windows().Main()));
    }

    template <typename T>
    static T* Control(const QString& name) {
        T* control = Windows().Main()->findChild<T*>(name);
        // Records a failure but still returns null, so a caller that uses the result directly
        // would crash on a wrong name; a caller that wants to stop cleanly has to assert on the
        // pointer itself.
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }
    static QPlainTextEdit* Memo(int k) {
        return Control<QPlainTextEdit>(QStringLiteral("Memo%1").arg(k));
    }
    static QStringList Lines(int k) { return olv::MemoLines(Memo(k)); }
    static olv::ColumnHeader* Header() {
        return Control<olv::ColumnHeader>(QStringLiteral("HeaderControl1"));
    }
    static QLabel* Link() { return Control<QLabel>(QStringLiteral("Label1")); }
    static QString StatusLine() {
        return Control<QStatusBar>(QStringLiteral("StatusBar1"))->currentMessage();
    }

    // Copies the points out in index order, so a test can compare a whole series, including its
    // order and its duplicates, with one equality.
    static std::vector<Point> Points(int k) {
        const auto* series = Control<olv::ChartSeries>(QStringLiteral("Series%1").arg(k));
        std::vector<Point> points;
        for (int i = 0; i < series->Count(); ++i)
            points.push_back({series->Value(i), series->Label(i), series->PointColour(i)});
        return points;
    }

    // One click on "Начать анализ" with the answers; every answer is used.
    void Start(const Answers& answers) {
        // The script has to be in place before the click: mouseClick delivers the event
        // synchronously, so the whole run asks its questions and ends before the call returns.
        ScriptedPrompt prompt(windows_.Prompt(), answers);
        QTest::mouseClick(Control<QPushButton>(QStringLiteral("Button1")), Qt::LeftButton);
        // A leftover answer means that the run stopped earlier than the test expects, so an answer
        // list must end with the last answer the run takes.
        EXPECT_EQ(prompt.Unused(), 0u);
    }

    // The mouse over a point of a widget, coming from wherever it was.
    static void MoveTo(QWidget* widget, QPoint at) { QTest::mouseMove(widget, at); }
    static void MoveTo(QWidget* widget) { MoveTo(widget, widget->rect().center()); }

    // Runs before the fixture's members are destroyed, so the pointer never refers to a window set
    // that is already gone.
    void TearDown() override { theWindows = nullptr; }

    // Declared before errors_ and therefore destroyed after it, since members go in reverse order.
    WindowSet windows_;
    olv::test::ErrorRecorder errors_;
};

// Each memo's lines: its initial lines, then those of the runs in order.
void ExpectColumns(const std::vector<QStringList>& runs) {
    for (int k = 1; k <= 7; ++k) {
        QStringList expected = kInitial[k - 1];
        // "10|12|14" becomes three lines. Each run must have an entry for all seven columns,
        // because at() does not accept an index past the end; a run that stopped early has fewer
        // and needs its own comparison.
        for (const QStringList& run : runs) expected += run.at(k - 1).split(QLatin1Char('|'));
        const auto* memo =
            Windows().Main()->findChild<QPlainTextEdit*>(QStringLiteral("Memo%1").arg(k));
        EXPECT_EQ(olv::MemoLines(memo), expected) << "Memo" << k;
    }
}

// The lines of one run, column by column, a column's lines joined by "|".
const QStringList kRisingThreeYears = Utf8List({
    "2000|2001|2002",
    "10|12|14",
    "10|12|14",
    "0|0|0",
    "a=8|b=2",
    "1.18321595661992|темп прироста =|18.3215961456299",
    "Заболеваемость имеет тенденцию к повышению|тенденция резко выраженая",
});

TEST_F(TrendWindowTest, IsLaidOutAsDesigned) {
    EXPECT_EQ(Windows().Main()->windowTitle(), Utf8("Olvestra v 1.0"));
    EXPECT_EQ(Windows().Main()->size(), QSize(770, 527));
    EXPECT_TRUE(Windows().Main()->toolTip().isEmpty());

    struct Row {
        const char* name;
        QRect geometry;
        const char* hint;
        const char* accessibleName;
    };
    const Row rows[] = {
        {"HeaderControl1",
         {0, 0, 770, 17},
         "Вы можите перетаскивать ползунок для изменения размеров",
         ""},
        {"Memo1", {0, 24, 57, 193}, "Здесь информация о годе", "Год"},
        {"Memo2",
         {56, 24, 129, 193},
         "Здесь информация о реальной заболеваемости",
         "Заболеваемость"},
        {"Memo3",
         {184, 24, 121, 193},
         "Здесь информация о расчитанной тенденции заболеваемости",
         "Y=a+bxi"},
        {"Memo4",
         {304, 24, 129, 193},
         "Разница между реальной забол. и тенденцией",
         "delta I=Yi-(a+bxi)"},
        {"Memo5", {432, 24, 105, 193}, "Значение уравнения", "уравнение"},
        {"Memo6", {536, 24, 113, 193}, "Расчёт степени выраженности тенденции", "Темп роста"},
        {"Memo7", {648, 24, 105, 193}, "", "Выводы"},
        {"Chart1",
         {8, 224, 609, 281},
         "",
         "Сравнение фактического уровня заболеваемости с тенденцией"},
        {"Button1", {624, 224, 113, 25}, "Нажмите для начала анализа", ""},
        {"Button2", {624, 256, 113, 25}, "нажмите для получения справки и продукте", ""},
        {"Button3", {624, 288, 113, 25}, "", ""},
        {"StatusBar1", {0, 508, 770, 19}, "", "Строка состояния"},
        {"Label1", {632, 456, 129, 16}, "", ""},
        {"Label2", {632, 472, 106, 16}, "", ""},
        {"Label3", {632, 488, 101, 13}, "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QWidget* w = Control<QWidget>(Utf8(r.name));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), r.geometry);
        EXPECT_EQ(w->toolTip(), Utf8(r.hint));
        EXPECT_EQ(w->accessibleName(), Utf8(r.accessibleName));
    }

    for (int k = 1; k <= 7; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Lines(k), kInitial[k - 1]);
        EXPECT_TRUE(Memo(k)->isReadOnly());  // every column is written by the runs
        EXPECT_EQ(Memo(k)->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // A line wider than its column brings up a horizontal scroll bar.
        EXPECT_EQ(Memo(k)->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    }

    const char* const captions[] = {"Начать анализ", "Справка", "Статистика"};
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(Control<QPushButton>(QStringLiteral("Button%1").arg(k))->text(),
                  Utf8(captions[k - 1]));

    olv::ColumnHeader* header = Header();
    const QStringList texts = Utf8List({"Год", "Заболеваемость", "Y=a+bxi", "delta I=Yi-(a+bxi)",
                                        "уравнение", "Темп роста", "Выводы"});
    const int widths[] = {58, 125, 125, 125, 100, 116, 150};
    ASSERT_EQ(header->count(), 7);
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(header->model()->headerData(k, Qt::Horizontal).toString(), texts[k]);
        EXPECT_EQ(header->sectionSize(k), widths[k]);
    }
    EXPECT_FALSE(header->sectionsMovable());

    const auto* s1 = Control<olv::ChartSeries>(QStringLiteral("Series1"));
    const auto* s2 = Control<olv::ChartSeries>(QStringLiteral("Series2"));
    EXPECT_EQ(s1->Title(), Utf8("фактическая"));
    EXPECT_EQ(s1->SeriesColour(), olv::clRed);
    EXPECT_EQ(s2->Title(), Utf8("тенденция"));
    EXPECT_EQ(s2->SeriesColour(), olv::clGreen);
    EXPECT_EQ(s1->Kind(), olv::SeriesKind::Line);
    EXPECT_EQ(s2->Kind(), olv::SeriesKind::Line);
    EXPECT_EQ(s1->Count() + s2->Count(), 0);

    struct Look {
        const char* name;
        int pixelHeight;
    };
    for (const Look& l : {Look{"Label1", 13}, Look{"Label2", 13}, Look{"Label3", 11}}) {
        SCOPED_TRACE(l.name);
        const QLabel* label = Control<QLabel>(Utf8(l.name));
        EXPECT_EQ(label->font().pixelSize(), l.pixelHeight);
        EXPECT_TRUE(label->font().italic());
        EXPECT_TRUE(label->font().underline());
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        EXPECT_FALSE(label->text().isEmpty());
    }
    EXPECT_EQ(Link()->text(), QString::fromLatin1(olv::kHomePageText));

    // Tab order: the memos, the chart, then the buttons.
    const char* const order[] = {"Memo1", "Memo2",  "Memo3",   "Memo4",   "Memo5",  "Memo6",
                                 "Memo7", "Chart1", "Button1", "Button2", "Button3"};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        SCOPED_TRACE(order[i]);
        const QWidget* w = Control<QWidget>(Utf8(order[i]));
        QWidget* next = w->nextInFocusChain();
        while (next->objectName().isEmpty() || next->parentWidget() != Windows().Main())
            next = next->nextInFocusChain();
        EXPECT_EQ(next->objectName(), Utf8(order[i + 1]));
    }
}

TEST_F(TrendWindowTest, SecondRunDoublesEveryColumnAndSeries) {
    // With the years numbered from 1, a=8 and b=2 give 8+2*1=10, then 12 and 14, so the
    // differences are 0. The growth rate is the square root of 14/10, two steps between three
    // years, or 1.1832. The 18.3215961456299 is the single-precision number nearest to
    // (1.18321595661992 - 1) * 100.
    Start({"2000", "2002", "10", "12", "14"});
    ExpectColumns({kRisingThreeYears});
    // The same answers again: the window keeps the first run, so the new lines and points must
    // follow the old ones instead of replacing them.
    Start({"2000", "2002", "10", "12", "14"});
    ExpectColumns({kRisingThreeYears, kRisingThreeYears});
    EXPECT_TRUE(errors_.errors.empty());

    const std::vector<Point> actual = {
        {10, "2000", olv::clRed}, {12, "2001", olv::clRed}, {14, "2002", olv::clRed}};
    const std::vector<Point> trend = {
        {10, "2000", olv::clGreen}, {12, "2001", olv::clGreen}, {14, "2002", olv::clGreen}};
    std::vector<Point> twice = actual;
    twice.insert(twice.end(), actual.begin(), actual.end());
    // The second run's points are appended after the first three, so the year labels repeat and
    // the order is 2000, 2001, 2002, 2000, 2001, 2002.
    EXPECT_EQ(Points(1), twice);
    twice = trend;
    twice.insert(twice.end(), trend.begin(), trend.end());
    EXPECT_EQ(Points(2), twice);
}

TEST_F(TrendWindowTest, FallingTrendIsGradedByItsSize) {
    // The line is 14-2*1=12 and 14-2*2=10. One step separates the years, so the rate is
    // 10/12=0.8333 and the change about -16.67 percent. The sign selects the falling wording,
    // while the grade is the same as for the rise of 18.3 percent.
    Start({"2000", "2001", "12", "10"});
    ExpectColumns({Utf8List({
        "2000|2001",
        "12|10",
        "12|10",
        "0|0",
        "a=14|b=-2",
        "0.833333333333333|темп прироста =|-16.6666660308838",
        "Заболеваемость имеет тенденцию к снижению|тенденция резко выраженая",
    })});
    EXPECT_EQ(Points(1), (std::vector<Point>{{12, "2000", olv::clRed}, {10, "2001", olv::clRed}}));
    EXPECT_EQ(Points(2),
              (std::vector<Point>{{12, "2000", olv::clGreen}, {10, "2001", olv::clGreen}}));
    EXPECT_TRUE(errors_.errors.empty());
}

// An error ends the run where it arises and is shown; what was written stays,
// and the next click runs afresh below it.
TEST_F(TrendWindowTest, ErrorsLeaveExactlyWhatWasWritten) {
    struct Case {
        const char* name;
        Answers answers;
        const char* shown;
        QStringList written;  // lines per column, "|" between lines; empty: none
        // Points added to each of the two series by this case alone; the loop keeps the running
        // total.
        int points;
    };
    const QStringList nothing;
    // Bad input leaves no lines even after valid answers, as "12,5" after 10 shows. A single year
    // gives no slope, 5e38 exceeds the single-precision maximum of about 3.4e38, and 1500 to 1999
    // is 500 years, one over the limit. In the last case the first trend value is -1+1*1=0, so the
    // division fails only after five columns and the chart were written.
    const std::vector<Case> cases = {
        {"BadYear", {"20o0"}, "'20o0' is not a valid integer value.", nothing, 0},
        {"BadValue",
         {"2000", "2002", "10", "12,5"},
         "'12,5' is not a valid floating point value.",
         nothing,
         0},
        {"OneYear", {"2000", "2000", "5"}, "Invalid floating point operation.", nothing, 0},
        {"ValueBeyondSingle", {"2000", "2001", "5e38"}, "Floating point overflow.", nothing, 0},
        {"FiveHundredYears",
         {"1500", "1999"},
         "Период анализа не может превышать 499 лет.",
         nothing,
         0},
        {"FirstTrendValueZero",
         {"2000", "2002", "0", "1", "2"},
         "Floating point division by zero.",
         Utf8List({"2000|2001|2002", "0|1|2", "0|1|2", "0|0|0", "a=-1|b=1"}),
         3},
    };
    // The cases share one window, so both totals carry over: whatever a case leaves behind is
    // still expected in each later one, which makes the order of the cases matter.
    std::vector<QStringList> runs;
    int points = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case so that the comparison below proves exactly one message, the
        // expected one.
        errors_.errors.clear();
        Start(c.answers);
        EXPECT_EQ(errors_.errors, std::vector<std::string>{c.shown});
        if (!c.written.isEmpty()) runs.push_back(c.written);
        points += c.points;
        // Memo6 and Memo7 get nothing from a failed run.
        for (int k = 1; k <= 7; ++k) {
            // Rebuilt for each column from its initial lines plus the lines of the runs so far. A
            // run with fewer entries than k adds nothing to Memo k, which covers Memo6 and Memo7.
            QStringList expected = kInitial[k - 1];
            for (const QStringList& r : runs)
                if (k <= r.size()) expected += r.at(k - 1).split(QLatin1Char('|'));
            EXPECT_EQ(Lines(k), expected) << "Memo" << k;
        }
        EXPECT_EQ(static_cast<int>(Points(1).size()), points);
        EXPECT_EQ(static_cast<int>(Points(2).size()), points);
    }

    errors_.errors.clear();
    Start({"2000", "2002", "10", "12", "14"});
    EXPECT_TRUE(errors_.errors.empty());
    // Only the last three lines are compared, because the column still holds the years written by
    // the division-by-zero case.
    EXPECT_EQ(Lines(1).mid(Lines(1).size() - 3), Utf8List({"2000", "2001", "2002"}));
    // No failed case reached this column, so the good run's lines directly follow the initial
    // ones.
    EXPECT_EQ(Lines(6),
              kInitial[5] + Utf8List({"1.18321595661992", "темп прироста =", "18.3215961456299"}));
    EXPECT_EQ(Lines(7), kInitial[6] + Utf8List({"Заболеваемость имеет тенденцию к повышению",
                                                "тенденция резко выраженая"}));
}

TEST_F(TrendWindowTest, ColumnsFollowEveryStepOfADividerDrag) {
    // Designed a few pixels off the sections.
    EXPECT_EQ(Memo(2)->x(), 56);
    EXPECT_EQ(Memo(3)->x(), 184);

    // A header view receives its mouse events through its viewport, so the drag must be sent there
    // and its coordinates are the viewport's.
    QWidget* viewport = Header()->viewport();
    const int y = viewport->height() / 2;
    // Section 0 is 58 wide and covers x 0 to 57, so x = 58 lies on the divider and the press grabs
    // it instead of a section.
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(58, y));
    // A first step that keeps the widths lines the columns up with the sections.
    QTest::mouseMove(viewport, QPoint(58, y + 1));
    EXPECT_EQ(Header()->sectionSize(0), 58);
    EXPECT_EQ(Memo(2)->x(), 58);
    // 58 + 125, the sum of the first two section widths, in place of the designed 184.
    EXPECT_EQ(Memo(3)->x(), 183);

    // 12 pixels right of the press, so section 0 grows from 58 to 70. The columns are checked with
    // the button still down, because they must follow during the drag and not just after the
    // release.
    QTest::mouseMove(viewport, QPoint(70, y));
    EXPECT_EQ(Memo(1)->width(), 70);
    EXPECT_EQ(Memo(2)->x(), 70);
    QTest::mouseMove(viewport, QPoint(80, y));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(80, y));

    // Each left edge is the sum of the widths before it: 80, 80+125=205, 205+125=330 and so on.
    // Only the dragged section changes width; the later ones are pushed right, so the last column
    // ends at 821, beyond the window's 770.
    const int lefts[] = {0, 80, 205, 330, 455, 555, 671};
    const int widths[] = {80, 125, 125, 125, 100, 116, 150};
    for (int k = 1; k <= 7; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Memo(k)->geometry(), QRect(lefts[k - 1], 24, widths[k - 1], 193));
    }
}

TEST_F(TrendWindowTest, StatusLineShowsTheHintUnderTheMouseInEveryWindow) {
    // The viewport is a child widget of the memo, so the hint must be found through its parent.
    MoveTo(Memo(2)->viewport());
    EXPECT_EQ(StatusLine(), Utf8("Здесь информация о реальной заболеваемости"));
    // The pointer rests on the memo's frame, off its viewport.
    const QPoint frame(0, Memo(2)->height() / 2);
    // Makes sure the point really belongs to the memo itself; over a child the next check would
    // only repeat the viewport case.
    ASSERT_EQ(Memo(2)->childAt(frame), nullptr);
    MoveTo(Memo(2), frame);
    EXPECT_EQ(StatusLine(), Utf8("Здесь информация о реальной заболеваемости"));
    // Memo7 has no hint, so the previous text must be cleared rather than left standing. Button3
    // and the chart below check the same after other hints.
    MoveTo(Memo(7)->viewport());
    EXPECT_EQ(StatusLine(), QString());
    MoveTo(Header()->viewport(), QPoint(20, 8));
    EXPECT_EQ(StatusLine(), Utf8("Вы можите перетаскивать ползунок для изменения размеров"));
    MoveTo(Control<QPushButton>(QStringLiteral("Button3")));
    EXPECT_EQ(StatusLine(), QString());
    MoveTo(Control<QPushButton>(QStringLiteral("Button1")));
    EXPECT_EQ(StatusLine(), Utf8("Нажмите для начала анализа"));
    MoveTo(Control<QCustomPlot>(QStringLiteral("Chart1")));
    EXPECT_EQ(StatusLine(), QString());

    // Puts a hint back first, so that the empty line at the end can only come from the move into
    // the help window.
    MoveTo(Memo(2)->viewport());
    ASSERT_FALSE(StatusLine().isEmpty());
    // Beside the main window: the offscreen screen has no stacking order.
    Windows().Help()->move(Windows().Main()->frameGeometry().right() + 50, Windows().Main()->y());
    Windows().Help()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Windows().Help()));
    // The help window has a Memo1 of its own, so it is searched from that window; Control would
    // return the main window's.
    MoveTo(Windows().Help()->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->viewport());
    EXPECT_EQ(StatusLine(), QString());
}

TEST_F(TrendWindowTest, LinkTurnsRedUnderTheMouseAndBlueOverTheWindow) {
    const QColor red(255, 0, 0), blue(0, 0, 255);
    const auto colour = [] { return Link()->palette().color(QPalette::WindowText); };
    // The memos end at y = 24 + 193 = 217 and the chart starts at 224, so y = 220 hits the
    // window's own surface.
    const QPoint bare(300, 220);  // between the columns and the chart
    ASSERT_EQ(Windows().Main()->childAt(bare), nullptr);

    MoveTo(Link(), QPoint(10, 8));
    EXPECT_EQ(colour(), red);
    EXPECT_EQ(Link()->cursor().shape(), Qt::PointingHandCursor);
    // Straight onto a button: the window's surface is not crossed.
    MoveTo(Control<QPushButton>(QStringLiteral("Button3")));
    // Leaving the link does not reset it; only a move over the bare window surface does, as the
    // next step shows.
    EXPECT_EQ(colour(), red);
    MoveTo(Windows().Main(), bare);
    EXPECT_EQ(colour(), blue);
    EXPECT_EQ(Link()->cursor().shape(), Qt::ArrowCursor);
}

// Stands in for the desktop's URL handler and records what it was asked to open.
class OpenedUrls : public QTextBrowser {
public:
    std::vector<QUrl> urls;

protected:
    // setUrlHandler calls a slot by name, and QTextBrowser's setSource slot passes the address on
    // to this virtual method. The override therefore needs no slot of its own, and as the base is
    // not called, nothing is loaded.
    void doSetSource(const QUrl& url, QTextDocument::ResourceType) override { urls.push_back(url); }
};

TEST_F(TrendWindowTest, LinkOpensOnlyAWebAddress) {
    // Handlers are registered for the rejected schemes too. Without them an attempt to open a file
    // or mail address would go to the desktop unrecorded, and the unchanged count below would
    // prove nothing.
    OpenedUrls opened;
    for (const char* scheme : {"http", "https", "file", "mailto"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &opened, "setSource");

    QTest::mouseClick(Link(), Qt::LeftButton, {}, QPoint(10, 8));
    ASSERT_EQ(opened.urls.size(), 1u);
    EXPECT_EQ(opened.urls[0], QUrl(QStringLiteral("https://olvestra.example/")));

    // Changing the label's text changes what opens, so the address is taken from the text at the
    // time of the click.
    Link()->setText(QStringLiteral("http://olvestra.example/help"));
    QTest::mouseClick(Link(), Qt::LeftButton, {}, QPoint(10, 8));
    ASSERT_EQ(opened.urls.size(), 2u);
    EXPECT_EQ(opened.urls[1], QUrl(QStringLiteral("http://olvestra.example/help")));

    for (const char* text : {"file:///etc/hostname", "mailto:someone@olvestra.example", ""}) {
        SCOPED_TRACE(text);
        Link()->setText(QString::fromLatin1(text));
        QTest::mouseClick(Link(), Qt::LeftButton, {}, QPoint(10, 8));
        // Still the two web addresses from above: the file address, the mail address and the empty
        // text must not reach a handler.
        EXPECT_EQ(opened.urls.size(), 2u);
    }
    for (const char* scheme : {"http", "https", "file", "mailto"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

// The keyboard starts on "Начать анализ": Enter starts the analysis at once.
TEST_F(TrendWindowTest, OpensWithTheKeyboardOnTheStartButton) {
    // QApplication::focusWidget() is null while no window of the program is active, so the window
    // is activated and waited for first.
    Windows().Main()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Windows().Main()));
    EXPECT_EQ(QApplication::focusWidget(), Control<QPushButton>(QStringLiteral("Button1")));
    // Set up by hand instead of through Start, which would click the button; the run has to begin
    // from the key press alone.
    ScriptedPrompt prompt(windows_.Prompt(), {"2000", "2002", "10", "12", "14"});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(prompt.Unused(), 0u);
    ExpectColumns({kRisingThreeYears});
}

TEST_F(TrendWindowTest, HelpAndStatisticsButtonsShowTheOneWindowInFront) {
    struct Case {
        const char* button;
        // Fetched before the first click, so the buttons must show these very windows and not
        // create others.
        QWidget* window;
    };
    for (const Case& c :
         {Case{"Button2", Windows().Help()}, Case{"Button3", Windows().Launcher()}}) {
        SCOPED_TRACE(c.button);
        // The second click comes while the window is already shown and must bring up the same one
        // again.
        for (int click = 0; click < 2; ++click)
            QTest::mouseClick(Control<QPushButton>(Utf8(c.button)), Qt::LeftButton);
        EXPECT_TRUE(c.window->isVisible());
        int instances = 0;
        // Counts the visible top-level windows of the same class by their meta-object, so a
        // duplicate created by either click would raise the count to 2.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->metaObject() == c.window->metaObject()) ++instances;
        EXPECT_EQ(instances, 1);
        EXPECT_TRUE(QTest::qWaitForWindowActive(c.window));
    }
}

}  // namespace
