// Results out of the real windows: every memo and chart has its context menu,
// the result edits copy, and the trend's per-year columns copy as a table.
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include <memory>

#include "chart/ChartExport.h"
#include "core/Conversions.h"
#include "desktop/Confirmation.h"
#include "memo/Memo.h"
#include "tests/support/Recorders.h"
#include "tests/support/ScriptedPrompt.h"
#include "windows/BasicStatisticsWindow.h"
#include "windows/RegressionWindow.h"
#include "windows/TrendWindow.h"

namespace olv {
namespace {

using test::ScriptedPrompt;

QAction* Entry(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions())
        if (a->text().section(QLatin1Char('\t'), 0, 0) == text) return a;
    return nullptr;
}

TEST(ResultsOut, EveryMemoAndChartOfEveryWindowHasItsMenu) {
    olv::TrendWindow trend{test::WindowPrompt()};
    olv::BasicStatisticsWindow basic{test::WindowPrompt()};
    olv::RegressionWindow regression{test::WindowPrompt()};
    for (QWidget* window : std::initializer_list<QWidget*>{&trend, &basic, &regression}) {
        SCOPED_TRACE(window->objectName().toStdString());
        const auto memos = window->findChildren<Memo*>();
        EXPECT_FALSE(memos.isEmpty());
        for (Memo* memo : memos) {
            SCOPED_TRACE(memo->objectName().toStdString());
            const std::unique_ptr<QMenu> menu(memo->ContextMenu(QPoint(2, 2)));
            EXPECT_NE(Entry(menu.get(), "Копировать всё"), nullptr);
            EXPECT_NE(Entry(menu.get(), "&Копировать"), nullptr);
            EXPECT_EQ(memo->contextMenuPolicy(), Qt::CustomContextMenu);
        }
        const auto charts = window->findChildren<QCustomPlot*>();
        EXPECT_FALSE(charts.isEmpty());
        for (QCustomPlot* chart : charts) {
            SCOPED_TRACE(chart->objectName().toStdString());
            EXPECT_EQ(chart->contextMenuPolicy(), Qt::CustomContextMenu);
        }
    }
    // Only the trend's four per-year columns copy as a table.
    for (const char* name : {"Memo1", "Memo2", "Memo3", "Memo4", "Memo5", "Memo6", "Memo7"}) {
        SCOPED_TRACE(name);
        auto* memo = trend.findChild<Memo*>(name);
        const std::unique_ptr<QMenu> menu(memo->ContextMenu(QPoint(2, 2)));
        const bool perYear = std::string(name) <= "Memo4";
        EXPECT_EQ(Entry(menu.get(), "Копировать как таблицу") != nullptr, perYear);
    }
}

class TrendTable : public ::testing::Test {
protected:
    void TearDown() override { SetDecimalSeparator("."); }
    test::NoticeRecorder notices;
    test::ErrorRecorder errors;
};

// Values on a straight line, so that the trend is the values and every
// deviation 0; with "," as the user's separator.
TEST_F(TrendTable, CopiesYearActualTrendAndDeviationAsTabSeparatedRows) {
    SetDecimalSeparator(",");
    olv::TrendWindow window{test::WindowPrompt()};
    {
        ScriptedPrompt prompt(test::WindowPrompt(),
                              {"2000", "2003", "10,5", "12,5", "14,5", "16,5"});
        window.findChild<QPushButton*>("Button1")->click();
    }
    ASSERT_TRUE(errors.errors.empty()) << errors.errors.front();
    QGuiApplication::clipboard()->clear();
    for (const char* name : {"Memo1", "Memo4"}) {
        SCOPED_TRACE(name);
        const std::unique_ptr<QMenu> menu(window.findChild<Memo*>(name)->ContextMenu(QPoint(2, 2)));
        Entry(menu.get(), "Копировать как таблицу")->trigger();
        EXPECT_EQ(QGuiApplication::clipboard()->text(),
                  "Год\tЗаболеваемость\tY=a+bxi\tdelta I=Yi-(a+bxi)\n"
                  "2000\t10,5\t10,5\t0\n"
                  "2001\t12,5\t12,5\t0\n"
                  "2002\t14,5\t14,5\t0\n"
                  "2003\t16,5\t16,5\t0\n");
    }
}

// The rows of every run, in order, as the columns accumulate them, under
// the header and with an empty row between one run and the next; the copy
// is confirmed in the window's status bar.
TEST_F(TrendTable, HoldsTheRowsOfEveryRun) {
    olv::TrendWindow window{test::WindowPrompt()};
    {
        ScriptedPrompt prompt(test::WindowPrompt(),
                              {"1990", "1991", "1", "3", "2000", "2002", "5", "7", "9"});
        window.findChild<QPushButton*>("Button1")->click();
        QCoreApplication::processEvents();  // the user's next click comes after this turn
        window.findChild<QPushButton*>("Button1")->click();
    }
    ASSERT_TRUE(errors.errors.empty()) << errors.errors.front();
    auto* status = window.findChild<QStatusBar*>("StatusBar1");
    ASSERT_NE(status, nullptr);
    status->clearMessage();
    for (const char* name : {"Memo1", "Memo2"}) {
        SCOPED_TRACE(name);
        QGuiApplication::clipboard()->clear();
        const std::unique_ptr<QMenu> menu(window.findChild<Memo*>(name)->ContextMenu(QPoint(2, 2)));
        Entry(menu.get(), "Копировать как таблицу")->trigger();
        EXPECT_EQ(QGuiApplication::clipboard()->text(),
                  "Год\tЗаболеваемость\tY=a+bxi\tdelta I=Yi-(a+bxi)\n"
                  "1990\t1\t1\t0\n"
                  "1991\t3\t3\t0\n"
                  "\n"
                  "2000\t5\t5\t0\n"
                  "2001\t7\t7\t0\n"
                  "2002\t9\t9\t0\n");
        EXPECT_FALSE(status->currentMessage().isEmpty());
    }
}

// The results in the edits can be selected and copied.
TEST(ResultsOut, TheResultEditsCopy) {
    test::NoticeRecorder notices;
    test::ErrorRecorder errors;
    olv::BasicStatisticsWindow window{test::WindowPrompt()};
    {
        ScriptedPrompt prompt(test::WindowPrompt(), {"1", "2", "4", "STOP"});
        window.findChild<QPushButton*>("Button1")->click();
    }
    window.show();
    auto* mean = window.findChild<QLineEdit*>("Edit8");
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(mean, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(mean, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "2.33333325386047");  // 7/3 as a single
    const std::unique_ptr<QMenu> menu(mean->createStandardContextMenu());
    EXPECT_NE(Entry(menu.get(), "&Копировать"), nullptr);
}

// The eighteen results of the sample 1, 2, 3, 4 with "," as the user's
// separator (the digits as OneTwoThreeFour of the window's own test works
// them out), copied from the window's background and from an edit's menu.
class BasicStatisticsResults : public TrendTable {};

TEST_F(BasicStatisticsResults, CopyAllEighteenAsLabelledRows) {
    SetDecimalSeparator(",");
    olv::BasicStatisticsWindow window{test::WindowPrompt()};
    {
        ScriptedPrompt prompt(test::WindowPrompt(), {"1", "2", "3", "4", "STOP"});
        window.findChild<QPushButton*>("Button1")->click();
    }
    ASSERT_TRUE(errors.errors.empty()) << errors.errors.front();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QString table = QString::fromUtf8(
        "m2\t7,5\n"
        "m3\t25\n"
        "m4\t88,5\n"
        "m1\t2,5\n"
        "M2\t1,25\n"
        "M3\t0\n"
        "M4\t2,5625\n"
        "Среднее\t2,5\n"
        "N=\t4\n"
        "Дисперсия\t1,25\n"
        "ст.отклонение\t1,11803398874989\n"
        "Несмещенная дисперсия\t1,66666662693024\n"
        "A\t0\n"
        "E\t-1,36\n"
        "U3\t0,717137165600636\n"
        "U4\t0,581914373962646\n"
        "MIN\t1\n"
        "MAX\t4\n");

    // The background's menu.
    EXPECT_EQ(window.contextMenuPolicy(), Qt::ActionsContextMenu);
    QAction* copy = nullptr;
    for (QAction* a : window.actions())
        if (a->text() == "Копировать результаты") copy = a;
    ASSERT_NE(copy, nullptr);
    QGuiApplication::clipboard()->clear();
    copy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), table);
    const auto* note = window.findChild<QLabel*>(kConfirmationNoteName);
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), "Результаты скопированы");

    // An edit's own menu, after its standard commands.
    for (const char* name : {"Edit1", "Edit12", "Edit18"}) {
        SCOPED_TRACE(name);
        auto* edit = window.findChild<QLineEdit*>(name);
        QGuiApplication::clipboard()->clear();
        emit edit->customContextMenuRequested(QPoint(4, 4));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        EXPECT_NE(Entry(menu, "&Копировать"), nullptr);
        ASSERT_NE(Entry(menu, "Копировать результаты"), nullptr);
        Entry(menu, "Копировать результаты")->trigger();
        menu->close();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), table);
    }
}

}  // namespace
}  // namespace olv
