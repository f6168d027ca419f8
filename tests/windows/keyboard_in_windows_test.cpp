// The keyboard in the real windows: the Tab chain of each window reaches its
// charts, Shift+F10 opens the focused control's menu, the help window closes
// by its keys, each window shows where the keyboard is when it opens, Tab
// into a memo leaves its view where it was, and a copy's confirmation in the
// main window's status bar is not replaced by the hint of the control under
// the mouse.
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "chart/Chart.h"
#include "desktop/Confirmation.h"
#include "desktop/Keyboard.h"
#include "memo/Memo.h"
#include "tests/support/MemoLines.h"
#include "tests/support/Recorders.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/Waiting.h"
#include "tests/windows/RegressionPairs.h"
#include "windows/BasicStatisticsWindow.h"
#include "windows/HelpWindow.h"
#include "windows/RegressionWindow.h"
#include "windows/StatisticsLauncher.h"
#include "windows/TrendWindow.h"

namespace olv {
namespace {

void Shown(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// The objectNames the focus visits on Tab from the active window's first
// focus, once round.
QStringList TabChain() {
    QStringList names;
    QWidget* first = QApplication::focusWidget();
    if (first == nullptr) return names;
    names << first->objectName();
    for (int k = 0; k < 60; ++k) {
        QWidget* before = QApplication::focusWidget();
        QTest::keyClick(before, Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (now == nullptr || now == first || now == before) break;
        names << now->objectName();
    }
    return names;
}

TEST(KeyboardInWindows, TheTabChainOfEachWindowReachesItsCharts) {
    test::ErrorRecorder errors;
    TrendWindow trend{test::WindowPrompt()};
    BasicStatisticsWindow basic{test::WindowPrompt()};
    RegressionWindow regression{test::WindowPrompt()};
    // The orders of the windows' layouts, from their start buttons.
    const std::pair<QWidget*, QStringList> windows[] = {
        {&trend,
         {"Button1", "Button2", "Button3", "Memo1", "Memo2", "Memo3", "Memo4", "Memo5", "Memo6",
          "Memo7", "Chart1"}},
        {&basic, {"Button1", "Chart1", "Chart2", "Edit1", "Edit2",  "Edit3",  "Edit4",  "Edit5",
                  "Edit6",   "Edit7",  "Edit8",  "Edit9", "Edit10", "Edit11", "Edit12", "Edit13",
                  "Edit14",  "Edit15", "Edit16", "Memo1", "Edit17", "Edit18", "Chart3"}},
        {&regression, {"Button1", "Chart1", "Chart2", "Memo1", "Memo2", "Memo3", "Memo4"}},
    };
    for (const auto& [window, chain] : windows) {
        SCOPED_TRACE(window->metaObject()->className());
        Shown(*window);
        EXPECT_EQ(TabChain().join(' ').toStdString(), chain.join(' ').toStdString());
        window->hide();
    }
    EXPECT_TRUE(errors.errors.empty());
}

// Records, for each popup menu that opens, the objectNames of its entries,
// and closes it.
class MenuWatcher {
public:
    MenuWatcher() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                QStringList entries;
                for (const QAction* a : menu->actions())
                    if (!a->objectName().isEmpty()) entries << a->objectName();
                opened.push_back(entries.join(','));
                menu->close();
            }
        });
        timer_.start(10);
    }
    QStringList opened;

private:
    QTimer timer_;
};

// Shift+F10 on a memo, a chart, a result edit: the control's own menu opens.
TEST(KeyboardInWindows, ShiftF10OpensTheFocusedControlsMenu) {
    OpenContextMenusByKeyboard();
    test::ErrorRecorder errors;
    TrendWindow trend{test::WindowPrompt()};
    BasicStatisticsWindow basic{test::WindowPrompt()};
    const struct {
        QWidget* window;
        const char* control;
        const char* menu;
    } cases[] = {
        {&trend, "Memo2", "CopyAll"},         {&trend, "Chart1", "CopyChartImage"},
        {&basic, "Chart2", "CopyChartImage"}, {&basic, "Memo1", "CopyAll"},
        {&basic, "Edit3", "CopyResults"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        Shown(*c.window);
        auto* control = c.window->findChild<QWidget*>(c.control);
        ASSERT_NE(control, nullptr);
        control->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return control->hasFocus(); }, 3000));
        MenuWatcher watcher;
        QTest::keyClick(control, Qt::Key_F10, Qt::ShiftModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !watcher.opened.isEmpty(); }, 3000));
        ASSERT_EQ(watcher.opened.size(), 1);
        EXPECT_TRUE(watcher.opened[0].split(',').contains(c.menu))
            << watcher.opened[0].toStdString();
        // F10 alone opens nothing here.
        watcher.opened.clear();
        QTest::keyClick(control, Qt::Key_F10);
        ASSERT_TRUE(test::Idle());
        EXPECT_TRUE(watcher.opened.isEmpty());
        c.window->hide();
    }
    EXPECT_TRUE(errors.errors.empty());
}

TEST(KeyboardInWindows, TheHelpWindowClosesWithEscAndCtrlW) {
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        SCOPED_TRACE(keys.toString().toStdString());
        HelpWindow help;
        Shown(help);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keySequence(focus, keys);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !help.isVisible(); }, 3000));
    }
}

// Before any key: the start button has the focus, drawn as the default, and
// the window shows its focus frame; a chart with the focus draws its frame
// on screen, never in its copy.
TEST(KeyboardInWindows, EachWindowShowsWhereTheKeyboardIsWhenItOpens) {
    TrendWindow trend{test::WindowPrompt()};
    BasicStatisticsWindow basic{test::WindowPrompt()};
    RegressionWindow regression{test::WindowPrompt()};
    for (QWidget* window : std::initializer_list<QWidget*>{&trend, &basic, &regression}) {
        SCOPED_TRACE(window->metaObject()->className());
        Shown(*window);
        auto* start = window->findChild<QPushButton*>("Button1");
        ASSERT_NE(start, nullptr);
        EXPECT_TRUE(start->hasFocus());
        EXPECT_TRUE(start->isDefault());
        EXPECT_TRUE(window->testAttribute(Qt::WA_KeyboardFocusChange));
        for (QPushButton* other : window->findChildren<QPushButton*>())
            if (other != start) {
                EXPECT_FALSE(other->isDefault()) << other->objectName().toStdString();
            }
        window->hide();
    }
    HelpWindow help;
    Shown(help);
    EXPECT_TRUE(help.testAttribute(Qt::WA_KeyboardFocusChange));

    // The default look goes with the focus among the buttons; with the
    // focus on a chart or a memo no button has it.
    Shown(trend);
    const QStringList chain = {"Button2", "Button3", "Memo1"};
    for (const QString& next : chain) {
        SCOPED_TRACE(next.toStdString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget()->objectName(), next);
        QStringList defaults;
        for (QPushButton* button : trend.findChildren<QPushButton*>())
            if (button->isDefault()) defaults << button->objectName();
        EXPECT_EQ(defaults, next.startsWith("Button") ? QStringList{next} : QStringList{});
    }

    Shown(trend);
    auto* chart = trend.findChild<Chart*>("Chart1");
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->focusPolicy(), Qt::StrongFocus);
    const QImage unfocused = chart->grab().toImage();
    const QImage copyBefore = chart->toPixmap().toImage();
    chart->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chart->hasFocus(); }, 3000));
    const QColor highlight = chart->palette().color(QPalette::Active, QPalette::Highlight);
    QImage focused;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            focused = chart->grab().toImage();
            return focused.pixelColor(1, chart->height() / 2) == highlight;
        },
        3000));
    EXPECT_NE(unfocused.pixelColor(1, chart->height() / 2), highlight);
    EXPECT_EQ(chart->toPixmap().toImage(), copyBefore);
}

// After two regression runs the moment memos show the second run's block
// from its first line ("m1=…"); Tab into each keeps that view.
TEST(KeyboardInWindows, TabIntoAMemoKeepsItsViewOfTheNewestBlock) {
    test::NoticeRecorder notices;
    test::ErrorRecorder errors;
    RegressionWindow regression{test::WindowPrompt()};
    Shown(regression);
    for (int run = 0; run < 2; ++run) {
        test::ScriptedPrompt prompt(test::WindowPrompt(), test::AgePressurePairs());
        regression.findChild<QPushButton*>("Button1")->click();
    }
    ASSERT_TRUE(errors.errors.empty()) << errors.errors.front();
    // Into Memo1 from the chart before it, into Memo2 from the memo before it.
    for (const auto& [from, name] : {std::pair{"Chart2", "Memo1"}, std::pair{"Memo1", "Memo2"}}) {
        SCOPED_TRACE(name);
        auto* memo = regression.findChild<Memo*>(name);
        ASSERT_NE(memo, nullptr);
        const int first = memo->BlockStarts().constLast();
        QScrollBar* bar = memo->verticalScrollBar();
        // The block's first line at the top of the view.
        auto top = [memo, first] { return memo->cursorRect(test::LineStart(memo, first)).top(); };
        const int row = memo->fontMetrics().height();
        ASSERT_TRUE(QTest::qWaitFor([&] { return top() >= 0 && top() < row; }, 3000)) << top();
        ASSERT_LT(bar->value(), bar->maximum());
        const int view = bar->value();
        auto* before = regression.findChild<QWidget*>(from);
        before->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return before->hasFocus(); }, 3000));
        QTest::keyClick(before, Qt::Key_Tab);
        ASSERT_TRUE(QTest::qWaitFor([&] { return memo->hasFocus(); }, 3000));
        ASSERT_TRUE(test::Idle());
        EXPECT_EQ(bar->value(), view);
        EXPECT_TRUE(top() >= 0 && top() < row) << top();
        EXPECT_TRUE(memo->Lines()[first].startsWith(QStringLiteral("m1=")));
        // Its menu from the keyboard opens without moving the view.
        OpenContextMenusByKeyboard();
        MenuWatcher watcher;
        QTest::keyClick(memo, Qt::Key_F10, Qt::ShiftModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !watcher.opened.isEmpty(); }, 3000));
        EXPECT_EQ(bar->value(), view);
        EXPECT_TRUE(top() >= 0 && top() < row) << top();
    }
}

// Shift+F10 on the basic statistics' conclusions after three runs: the menu
// opens and the view stays on the newest block (the caret is at the start).
TEST(KeyboardInWindows, AMemosMenuFromTheKeyboardKeepsItsView) {
    OpenContextMenusByKeyboard();
    test::NoticeRecorder notices;
    test::ErrorRecorder errors;
    BasicStatisticsWindow basic{test::WindowPrompt()};
    Shown(basic);
    for (int run = 0; run < 3; ++run) {
        std::vector<test::ScriptedPrompt::Answer> answers;
        for (int i = 0; i < 12; ++i) answers.push_back(std::to_string(120 + (i * 5) % 17));
        answers.push_back("STOP");
        test::ScriptedPrompt prompt(test::WindowPrompt(), answers);
        basic.findChild<QPushButton*>("Button1")->click();
    }
    ASSERT_TRUE(errors.errors.empty()) << errors.errors.front();
    auto* memo = basic.findChild<Memo*>("Memo1");
    ASSERT_NE(memo, nullptr);
    QScrollBar* bar = memo->verticalScrollBar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->value() > 0; }, 3000)) << bar->maximum();
    const int view = bar->value();
    memo->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return memo->hasFocus(); }, 3000));
    ASSERT_EQ(bar->value(), view);
    ASSERT_EQ(memo->textCursor().position(), 0);
    MenuWatcher watcher;
    QTest::keyClick(memo, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !watcher.opened.isEmpty(); }, 3000));
    EXPECT_EQ(bar->value(), view);
}

// The main window's table copy chosen from the menu: its confirmation stays
// in the status bar when the mouse comes back over the memo and its hint.
TEST(KeyboardInWindows, ACopysConfirmationIsNotHiddenByAHint) {
    TrendWindow trend{test::WindowPrompt()};
    Shown(trend);
    auto* memo = trend.findChild<Memo*>("Memo2");
    auto* bar = trend.findChild<QStatusBar*>();
    ASSERT_NE(memo, nullptr);
    ASSERT_NE(bar, nullptr);
    for (const char* entry : {"CopyAsTable", "CopyAll"}) {
        SCOPED_TRACE(entry);
        const std::unique_ptr<QMenu> menu(memo->ContextMenu(QPoint(2, 2)));
        auto* action = menu->findChild<QAction*>(entry);
        if (action == nullptr)
            for (QAction* a : menu->actions())
                if (a->objectName() == entry) action = a;
        ASSERT_NE(action, nullptr);
        action->trigger();
        const QString confirmation = bar->currentMessage();
        EXPECT_FALSE(confirmation.isEmpty());
        // The hint of the memo under the mouse arrives after the menu closed.
        trend.ShowHint(memo->toolTip().isEmpty() ? QStringLiteral("подсказка") : memo->toolTip());
        EXPECT_EQ(bar->currentMessage(), confirmation);
        trend.ShowHint(QString());
        EXPECT_EQ(bar->currentMessage(), confirmation);
    }
}

// In a window without a status bar the note of "Копировать результаты"
// shows over the result edit whose menu the user opened.
TEST(KeyboardInWindows, TheResultsCopysNoteShowsBesideTheFocusedEdit) {
    BasicStatisticsWindow basic{test::WindowPrompt()};
    Shown(basic);
    for (const char* name : {"Edit2", "Edit17"}) {
        SCOPED_TRACE(name);
        auto* edit = basic.findChild<QLineEdit*>(name);
        ASSERT_NE(edit, nullptr);
        edit->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 3000));
        auto* copy = basic.findChild<QAction*>("CopyResults");
        ASSERT_NE(copy, nullptr);
        copy->trigger();
        const auto* note = basic.findChild<QLabel*>(kConfirmationNoteName);
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->text(), QStringLiteral("Результаты скопированы"));
        EXPECT_TRUE(QRect(note->mapToGlobal(QPoint()), note->size())
                        .intersects(QRect(edit->mapToGlobal(QPoint()), edit->size())));
    }
}

}  // namespace
}  // namespace olv
