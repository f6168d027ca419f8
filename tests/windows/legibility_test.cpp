// The five windows as a user reads them, after the runs the README's pictures
// are made with, checked from the widgets themselves: every memo row and edit
// text whole or marked as going on, no number over two rows, the last line of
// every memo in view, chart titles and legends inside their charts, every
// series visible against its plot area; the year columns scrolling as one;
// the windows, charts, picture, header sections and status bar as assistive
// technology meets them.
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QWheelEvent>

#include <map>
#include <string>
#include <vector>

#include "app/WindowSet.h"
#include "chart/ChartLooks.h"
#include "chart/ChartSeries.h"
#include "desktop/ControlLooks.h"
#include "docs/PictureAnswers.h"
#include "memo/Memo.h"
#include "tests/support/MemoLines.h"
#include "tests/support/Recorders.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/Waiting.h"
#include "windows/BasicStatisticsWindow.h"
#include "windows/HelpWindow.h"
#include "windows/RegressionWindow.h"
#include "windows/StatisticsLauncher.h"
#include "windows/TrendWindow.h"

namespace {

// The window set of the running test: the fixture's.
WindowSet* theWindows = nullptr;
WindowSet& Windows() { return *theWindows; }

using olv::test::ScriptedPrompt;

QString Utf8(const char* text) { return QString::fromUtf8(text); }
std::string Name(const QObject* o) { return o->objectName().toStdString(); }

std::vector<ScriptedPrompt::Answer> Script(const std::vector<std::string>& answers) {
    return {answers.begin(), answers.end()};
}

// Lets queued work (layouts, scrolling, replots) happen, and the work that
// queues in turn, until none is left.
void Settle() {
    EXPECT_TRUE(olv::test::Idle()) << "work still queued after " << olv::test::kWaitMs << " ms";
}

// Runs the window's analysis with the answers, shows the window and lets its
// queued work happen.
void RunAndShow(olv::Prompt& asked, QWidget* window, const std::vector<std::string>& answers) {
    {
        ScriptedPrompt prompt(asked, Script(answers));
        window->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        EXPECT_EQ(prompt.Unused(), 0u);
    }
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    Settle();
}

// Every block laid out at the memo's width, through the layout's public
// interface, so that its rows can be read.
void LayOut(const QPlainTextEdit* memo) {
    QAbstractTextDocumentLayout* layout = memo->document()->documentLayout();
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next())
        layout->blockBoundingRect(b);
}

// No row of the memo starts inside a word: a line goes on to a new row only
// after a space. A number is a word, so no number is shown as two.
void ExpectNoWordSplit(const QPlainTextEdit* memo) {
    LayOut(memo);
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* layout = b.layout();
        for (int i = 1; i < layout->lineCount(); ++i) {
            const int start = layout->lineAt(i).textStart();
            EXPECT_TRUE(start > 0 && b.text().at(start - 1).isSpace())
                << Name(memo) << ": \"" << b.text().toStdString() << "\" breaks at " << start;
        }
    }
}

// A row wider than the memo's text area shows the horizontal scroll bar,
// whose range reaches the end of the widest row.
void ExpectWideRowsMarked(const QPlainTextEdit* memo) {
    LayOut(memo);
    const qreal margin = memo->document()->documentMargin();
    qreal widest = 0;
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next())
        for (int i = 0; i < b.layout()->lineCount(); ++i)
            widest = std::max(widest, b.layout()->lineAt(i).naturalTextWidth());
    const int overflow =
        static_cast<int>(std::ceil(widest + 2 * margin)) - memo->viewport()->width();
    const QScrollBar* bar = memo->horizontalScrollBar();
    if (overflow > 1) {
        EXPECT_TRUE(bar->isVisible()) << Name(memo) << " is " << overflow << " px too narrow";
        EXPECT_GE(bar->maximum(), overflow - 1) << Name(memo);
    }
}

// The memo's newest block (the lines of the last run) in view: its first
// line within the viewport, and its last line too, or else the first line
// on the top row.
void ExpectNewestBlockInView(const QPlainTextEdit* memo) {
    const auto* m = qobject_cast<const olv::Memo*>(memo);
    ASSERT_NE(m, nullptr) << Name(memo);
    const QList<int> blocks = m->BlockStarts();
    QTextCursor end(memo->document());
    end.movePosition(QTextCursor::End);
    const QRect last = memo->cursorRect(end);
    const bool lastInView = last.top() >= 0 && last.bottom() <= memo->viewport()->height();
    if (blocks.isEmpty()) {
        EXPECT_TRUE(lastInView) << Name(memo) << " ends below its view";
        return;
    }
    const QRect first = memo->cursorRect(olv::test::LineStart(memo, blocks.last()));
    EXPECT_GE(first.top(), 0) << Name(memo);
    EXPECT_LE(first.bottom(), memo->viewport()->height()) << Name(memo);
    if (!lastInView) {
        EXPECT_LT(first.top(), first.height()) << Name(memo) << ": not on the top row";
    }
}

void ExpectMemoReadable(const QPlainTextEdit* memo) {
    ExpectNoWordSplit(memo);
    ExpectWideRowsMarked(memo);
    ExpectNewestBlockInView(memo);
}

// Where the edit draws its caret at a position: read after a paint, which is
// where a line edit settles how far its text is scrolled.
int CaretX(QLineEdit* edit, int position) {
    edit->setCursorPosition(position);
    edit->repaint();
    return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
}

// Whether the edit shows its whole text: the caret moves from the first
// character to past the last by the text's full width only when the edit
// need not scroll to show the end.
bool ShowsWholeText(QLineEdit* edit) {
    const QString text = edit->text();
    const int first = CaretX(edit, 0);
    const int last = CaretX(edit, static_cast<int>(text.size()));
    CaretX(edit, 0);
    const double width = QFontMetricsF(edit->font()).horizontalAdvance(text);
    return std::abs((last - first) - width) <= 1.5;
}

void ExpectEditReadable(QLineEdit* edit) {
    if (edit->text().isEmpty()) return;
    EXPECT_TRUE(ShowsWholeText(edit) || edit->toolTip() == edit->text())
        << Name(edit) << " hides part of \"" << edit->text().toStdString() << "\"";
    // The edit shows the value from its first character.
    EXPECT_EQ(edit->cursorPosition(), 0) << Name(edit);
}

// The colour most of the plot area shows in the chart rendered without its
// series.
QColor PlotAreaOf(QCustomPlot* chart) {
    std::vector<QCPAbstractPlottable*> shown;
    for (int i = 0; i < chart->plottableCount(); ++i)
        if (chart->plottable(i)->visible()) shown.push_back(chart->plottable(i));
    for (QCPAbstractPlottable* p : shown) p->setVisible(false);
    const QImage image = chart->toPixmap().toImage();
    for (QCPAbstractPlottable* p : shown) p->setVisible(true);
    const QRect area = chart->axisRect()->rect();
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = area.left(); x <= area.right(); x += 2) ++counts[image.pixel(x, y)];
    QRgb most = 0;
    int count = -1;
    for (const auto& [rgb, n] : counts)
        if (n > count) most = rgb, count = n;
    return QColor(most);
}

// The most contrasting pixel of a rectangle against a colour.
double StrongestContrast(const QImage& image, const QRect& rect, const QColor& against) {
    double best = 1;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.rect().contains(x, y))
                best = std::max(best, olv::ContrastRatio(QColor(image.pixel(x, y)), against));
    return best;
}

void ExpectChartReadable(QCustomPlot* chart) {
    SCOPED_TRACE(Name(chart));
    chart->replot(QCustomPlot::rpImmediateRefresh);
    const QRect inside = chart->rect();

    // The title: every row inside the chart, and all of the title's words.
    auto* title = qobject_cast<QCPTextElement*>(chart->plotLayout()->element(0, 0));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(inside.contains(title->outerRect()));
    const QRect text =
        QFontMetrics(title->font()).boundingRect(QRect(), Qt::AlignCenter, title->text());
    EXPECT_LE(text.width(), title->rect().width()) << title->text().toStdString();
    EXPECT_EQ(QString(title->text()).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified(),
              chart->accessibleName().simplified());

    // The legend's frame, drawn one pixel beyond its rectangle's right and
    // bottom edges, inside the chart.
    if (chart->legend->visible()) {
        EXPECT_TRUE(inside.contains(chart->legend->outerRect().adjusted(0, 0, 1, 1)))
            << "legend " << chart->legend->outerRect().right() << " chart " << inside.right();
    }

    // Every series, or the casing under it, against the plot area; and its
    // legend sample against the legend's background.
    const QColor plot = PlotAreaOf(chart);
    const QImage image = chart->toPixmap().toImage();
    for (const olv::ChartSeries* series : chart->findChildren<olv::ChartSeries*>()) {
        SCOPED_TRACE(Name(series));
        const QColor colour = olv::ToQColor(series->SeriesColour());
        double contrast = olv::ContrastRatio(colour, plot);
        auto* graph = qobject_cast<QCPGraph*>(series->Plottable());
        if (graph && contrast < olv::kLeastSeriesContrast) {
            for (int i = 0; i < chart->graphCount(); ++i) {
                QCPGraph* casing = chart->graph(i);
                if (casing == graph || Name(casing) != Name(series) + "Casing") continue;
                EXPECT_GT(casing->pen().widthF(), graph->pen().widthF());
                EXPECT_EQ(graph->pen().color(), colour);  // the line keeps its colour
                contrast = std::max(contrast, olv::ContrastRatio(casing->pen().color(), plot));
            }
        }
        EXPECT_GE(contrast, olv::kLeastSeriesContrast)
            << colour.name().toStdString() << " on " << plot.name().toStdString();
        if (QCPAbstractLegendItem* item = chart->legend->itemWithPlottable(series->Plottable())) {
            const QRect icon(item->rect().topLeft(), chart->legend->iconSize());
            EXPECT_GE(StrongestContrast(image, icon, chart->legend->brush().color()),
                      olv::kLeastSeriesContrast);
        }
    }
}

void ExpectWindowReadable(QWidget* window) {
    for (const QPlainTextEdit* memo : window->findChildren<QPlainTextEdit*>())
        ExpectMemoReadable(memo);
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) ExpectEditReadable(edit);
    for (QCustomPlot* chart : window->findChildren<QCustomPlot*>()) ExpectChartReadable(chart);
}

class LegibilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        theWindows = &windows_;
        windows_.ShowMain();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Windows().Main()));
    }

    template <typename T>
    static T* In(QWidget* window, const char* name) {
        T* control = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    void TearDown() override { theWindows = nullptr; }

    WindowSet windows_;
    olv::test::ErrorRecorder errors_;
    olv::test::NoticeRecorder notices_;
    unsigned seed_ = olv::pictures::kSeed;
};

TEST(ContrastRatio, MatchesTheGuidelinesFigures) {
    // The guidelines' extremes and the figures accessibility checkers give.
    EXPECT_DOUBLE_EQ(olv::ContrastRatio(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(olv::ContrastRatio(Qt::white, Qt::black), 21.0);
    EXPECT_DOUBLE_EQ(olv::ContrastRatio(QColor(0x12, 0x34, 0x56), QColor(0x12, 0x34, 0x56)), 1.0);
    EXPECT_NEAR(olv::ContrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.005);
    EXPECT_NEAR(olv::ContrastRatio(QColor(0xFF, 0x00, 0x00), Qt::white), 4.00, 0.005);
    EXPECT_NEAR(olv::ContrastRatio(QColor(0x00, 0x00, 0xFF), Qt::white), 8.59, 0.005);
    EXPECT_NEAR(olv::ContrastRatio(QColor(0xFF, 0xFF, 0x00), Qt::white), 1.07, 0.005);
}

TEST_F(LegibilityTest, TrendWindowAfterTwentyOneYears) {
    RunAndShow(windows_.Prompt(), Windows().Main(), olv::pictures::TrendAnswers(seed_));
    EXPECT_TRUE(errors_.errors.empty());
    ExpectWindowReadable(Windows().Main());
    // The first year's row is the top row of every year column.
    for (const char* name : {"Memo1", "Memo2", "Memo3", "Memo4"}) {
        const auto* memo = In<QPlainTextEdit>(Windows().Main(), name);
        const auto row = [](const QTextCursor& at) {
            return at.block().firstLineNumber() +
                   at.block().layout()->lineForTextPosition(at.positionInBlock()).lineNumber();
        };
        EXPECT_EQ(row(memo->cursorForPosition(QPoint(4, 4))), row(olv::test::LineStart(memo, 1)))
            << name;
    }
    EXPECT_EQ(olv::MemoLines(In<QPlainTextEdit>(Windows().Main(), "Memo1")).back(),
              QStringLiteral("2020"));
    // Every digit of the run in view at once: no column needs its scroll bar.
    for (int k = 1; k <= 7; ++k) {
        const auto* memo =
            Windows().Main()->findChild<QPlainTextEdit*>(QStringLiteral("Memo%1").arg(k));
        EXPECT_FALSE(memo->horizontalScrollBar()->isVisible()) << "Memo" << k;
    }
}

TEST_F(LegibilityTest, TrendWindowAfterFourHundredNinetyNineYears) {
    std::vector<std::string> answers = {"1500", "1998"};
    for (int i = 0; i < 499; ++i)
        answers.push_back(olv::pictures::Number(100 + 0.1 * i + olv::pictures::Noise(seed_)));
    RunAndShow(windows_.Prompt(), Windows().Main(), answers);
    EXPECT_TRUE(errors_.errors.empty());
    ExpectWindowReadable(Windows().Main());
}

TEST_F(LegibilityTest, HelpWindow) {
    Windows().Help()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Windows().Help()));
    Settle();
    ExpectWindowReadable(Windows().Help());
    EXPECT_EQ(olv::MemoLines(In<QPlainTextEdit>(Windows().Help(), "Memo1")).size(), 8);
}

TEST_F(LegibilityTest, BasicStatisticsWindowAfterOneHundredTwentyValues) {
    RunAndShow(windows_.Prompt(), Windows().BasicStatistics(),
               olv::pictures::BasicStatisticsAnswers(seed_));
    EXPECT_TRUE(errors_.errors.empty());
    ExpectWindowReadable(Windows().BasicStatistics());
    // A second run: its conclusion is in view as well.
    unsigned again = olv::pictures::kSeed + 1;
    RunAndShow(windows_.Prompt(), Windows().BasicStatistics(),
               olv::pictures::BasicStatisticsAnswers(again));
    ExpectWindowReadable(Windows().BasicStatistics());
}

TEST_F(LegibilityTest, BasicStatisticsWindowAfterFourHundredNinetyNineValues) {
    std::vector<std::string> answers;
    // The 499th value ends the entry.
    for (int i = 0; i < 499; ++i)
        answers.push_back(olv::pictures::Number(1000 * olv::pictures::Noise(seed_)));
    RunAndShow(windows_.Prompt(), Windows().BasicStatistics(), answers);
    ExpectWindowReadable(Windows().BasicStatistics());
}

TEST_F(LegibilityTest, RegressionWindowAfterThirtyPairs) {
    RunAndShow(windows_.Prompt(), Windows().Regression(), olv::pictures::RegressionAnswers(seed_));
    EXPECT_TRUE(errors_.errors.empty());
    ExpectWindowReadable(Windows().Regression());
    // Two runs: the second run's lines are the ones in view.
    unsigned again = olv::pictures::kSeed + 1;
    RunAndShow(windows_.Prompt(), Windows().Regression(), olv::pictures::RegressionAnswers(again));
    ExpectWindowReadable(Windows().Regression());
}

TEST_F(LegibilityTest, StatisticsLauncher) {
    Windows().Launcher()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Windows().Launcher()));
    ExpectWindowReadable(Windows().Launcher());
}

// The first row each year column shows: the row of the line under its top
// left corner, counted over the memo's lines (a block may hold several).
std::vector<int> FirstRows() {
    std::vector<int> rows;
    for (int k = 1; k <= 4; ++k) {
        const auto* memo =
            Windows().Main()->findChild<QPlainTextEdit*>(QStringLiteral("Memo%1").arg(k));
        const QTextCursor at = memo->cursorForPosition(QPoint(4, 4));
        rows.push_back(at.block().firstLineNumber() +
                       at.block().layout()->lineForTextPosition(at.positionInBlock()).lineNumber());
    }
    return rows;
}

TEST_F(LegibilityTest, TheYearColumnsScrollTogether) {
    RunAndShow(windows_.Prompt(), Windows().Main(), olv::pictures::TrendAnswers(seed_));
    auto* memo1 = In<QPlainTextEdit>(Windows().Main(), "Memo1");
    auto* memo5 = In<QPlainTextEdit>(Windows().Main(), "Memo5");
    const int top = FirstRows().front();
    EXPECT_EQ(top, 1);  // the run's first year at the top, below the columns' blank line
    EXPECT_EQ(FirstRows(), std::vector<int>(4, top));

    // The mouse wheel over Memo1, three notches up.
    const QPoint at = memo1->viewport()->rect().center();
    QWheelEvent wheel(at, memo1->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 3 * 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(memo1->viewport(), &wheel);
    const int wheeled = FirstRows().front();
    EXPECT_LT(wheeled, top);
    EXPECT_EQ(FirstRows(), std::vector<int>(4, wheeled));

    // The keyboard: a page down in Memo3 moves the others with it.
    auto* memo3 = In<QPlainTextEdit>(Windows().Main(), "Memo3");
    memo3->setFocus();
    QTest::keyClick(memo3, Qt::Key_PageDown);
    const int paged = FirstRows().front();
    EXPECT_GT(paged, wheeled);
    EXPECT_EQ(FirstRows(), std::vector<int>(4, paged));

    // A scroll bar of Memo4 set to the first row.
    In<QPlainTextEdit>(Windows().Main(), "Memo4")->verticalScrollBar()->setValue(0);
    EXPECT_EQ(FirstRows(), std::vector<int>(4, 0));

    // The other columns scroll on their own.
    const int before = memo5->verticalScrollBar()->value();
    memo1->verticalScrollBar()->setValue(5);
    EXPECT_EQ(memo5->verticalScrollBar()->value(), before);

    // The next run brings every column to its first year.
    RunAndShow(windows_.Prompt(), Windows().Main(), olv::pictures::TrendAnswers(seed_));
    ExpectWindowReadable(Windows().Main());
    const int end = FirstRows().front();
    EXPECT_GT(end, top);
    EXPECT_EQ(FirstRows(), std::vector<int>(4, end));
}

QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

TEST_F(LegibilityTest, WindowsAreFramesNamedByTheirCaptions) {
    for (QWidget* window :
         std::initializer_list<QWidget*>{Windows().Main(), Windows().Help(), Windows().Launcher(),
                                         Windows().BasicStatistics(), Windows().Regression()}) {
        SCOPED_TRACE(Name(window));
        QAccessibleInterface* frame = Accessible(window);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->role(), QAccessible::Window);
        EXPECT_EQ(frame->text(QAccessible::Name), window->windowTitle());
        EXPECT_FALSE(window->windowTitle().isEmpty());
    }
}

TEST_F(LegibilityTest, ChartsAndThePictureAreNamed) {
    const struct {
        QWidget* window;
        const char* chart;
        const char* title;
    } charts[] = {
        {Windows().Main(), "Chart1", "Сравнение фактического уровня заболеваемости с тенденцией"},
        {Windows().BasicStatistics(), "Chart1", "Значения согласно порядковому номеру ввода"},
        {Windows().BasicStatistics(), "Chart2", "Диаграмма разницы вводимых  и среднего  значения"},
        {Windows().BasicStatistics(), "Chart3", "Диаграмма (Xi-Xsred)"},
        {Windows().Regression(), "Chart1", "Зависимость X от Y"},
        {Windows().Regression(), "Chart2", "График зависимости X от Y"},
    };
    for (const auto& c : charts) {
        SCOPED_TRACE(c.title);
        QAccessibleInterface* chart = Accessible(In<QCustomPlot>(c.window, c.chart));
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(chart->role(), QAccessible::Chart);
        EXPECT_EQ(chart->text(QAccessible::Name), Utf8(c.title));
    }
    // The picture is decoded when the launcher is first shown.
    Windows().Launcher()->show();
    QAccessibleInterface* picture = Accessible(In<QLabel>(Windows().Launcher(), "Image1"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->role(), QAccessible::Graphic);
    EXPECT_FALSE(picture->text(QAccessible::Name).isEmpty());
}

TEST_F(LegibilityTest, TheHeaderShowsItsSectionsAsColumnHeaders) {
    auto* header = In<QHeaderView>(Windows().Main(), "HeaderControl1");
    QAccessibleInterface* row = Accessible(header);
    ASSERT_NE(row, nullptr);
    const char* const texts[] = {"Год",       "Заболеваемость", "Y=a+bxi", "delta I=Yi-(a+bxi)",
                                 "уравнение", "Темп роста",     "Выводы"};
    ASSERT_EQ(row->childCount(), 7);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(texts[i]);
        QAccessibleInterface* section = row->child(i);
        ASSERT_NE(section, nullptr);
        EXPECT_EQ(section->role(), QAccessible::ColumnHeader);
        EXPECT_EQ(section->text(QAccessible::Name), Utf8(texts[i]));
        EXPECT_EQ(section->parent(), row);
        EXPECT_EQ(row->indexOfChild(section), i);
        EXPECT_EQ(section->rect().width(), header->sectionSize(i));
        EXPECT_EQ(row->childAt(section->rect().center().x(), section->rect().center().y()),
                  section);
    }
}

TEST_F(LegibilityTest, TheStatusBarIsNamedByItsHint) {
    auto* bar = In<QStatusBar>(Windows().Main(), "StatusBar1");
    bar->clearMessage();
    QAccessibleInterface* status = Accessible(bar);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(QAccessible::Name), Utf8("Строка состояния"));
    bar->showMessage(Utf8("Нажмите для начала анализа"));
    EXPECT_EQ(status->text(QAccessible::Name), Utf8("Нажмите для начала анализа"));
    bar->clearMessage();
    EXPECT_EQ(status->text(QAccessible::Name), Utf8("Строка состояния"));
}

}  // namespace
