// The memos of the real windows: the keyboard leaves them by Tab, and after a
// run each shows its newest block from its first line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <memory>
#include <string>
#include <vector>

#include "memo/Memo.h"
#include "tests/support/MemoLines.h"
#include "tests/support/Recorders.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/Waiting.h"
#include "tests/windows/RegressionPairs.h"
#include "windows/BasicStatisticsWindow.h"
#include "windows/HelpWindow.h"
#include "windows/RegressionWindow.h"
#include "windows/TrendWindow.h"

namespace olv {
namespace {

using test::ScriptedPrompt;

void Shown(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Tab, Shift+Tab and either with Ctrl, from every memo of every window: the
// focus goes to another control and nothing is typed into the memo.
TEST(MemoInWindows, TabMovesTheFocusOutOfEveryMemo) {
    test::NoticeRecorder notices;
    test::ErrorRecorder errors;
    TrendWindow trend{test::WindowPrompt()};
    BasicStatisticsWindow basic{test::WindowPrompt()};
    RegressionWindow regression{test::WindowPrompt()};
    HelpWindow help;
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* name;
    } keys[] = {
        {Qt::Key_Tab, Qt::NoModifier, "Tab"},
        {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
        {Qt::Key_Tab, Qt::ControlModifier, "Ctrl+Tab"},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Tab"},
    };
    int memos = 0;
    for (QWidget* window : std::initializer_list<QWidget*>{&trend, &basic, &regression, &help}) {
        SCOPED_TRACE(window->objectName().toStdString());
        Shown(*window);
        for (Memo* memo : window->findChildren<Memo*>()) {
            ++memos;
            SCOPED_TRACE(memo->objectName().toStdString());
            const QString text = memo->toPlainText();
            // The help window's text is its only control: the focus stays.
            bool alone = true;
            for (const QWidget* w : window->findChildren<QWidget*>())
                if (w != memo && w->isVisible() && (w->focusPolicy() & Qt::TabFocus)) alone = false;
            for (const auto& k : keys) {
                SCOPED_TRACE(k.name);
                memo->setFocus();
                ASSERT_EQ(QApplication::focusWidget(), memo);
                QTest::keyClick(memo, k.key, k.modifiers);
                if (!alone) {
                    EXPECT_NE(QApplication::focusWidget(), memo);
                }
                EXPECT_NE(QApplication::focusWidget(), nullptr);
                EXPECT_EQ(memo->toPlainText(), text);
            }
        }
        window->hide();
    }
    EXPECT_EQ(memos, 7 + 1 + 4 + 1);
}

// The text of the line under the memo's top left corner.
QString TopLine(const Memo* memo) {
    const QTextCursor at = memo->cursorForPosition(QPoint(4, 4));
    const QString text = at.block().text();
    const auto part = text.left(at.positionInBlock()).count(QChar::LineSeparator);
    return text.split(QChar::LineSeparator).value(part);
}

bool InView(const Memo* memo, const QTextCursor& at) {
    const QRect caret = memo->cursorRect(at);
    return caret.top() >= 0 && caret.bottom() <= memo->viewport()->height();
}

bool LastLineInView(const Memo* memo) {
    QTextCursor end(memo->document());
    end.movePosition(QTextCursor::End);
    return InView(memo, end);
}

// Whether the start of the memo's line number `line` is in view.
bool LineInView(const Memo* memo, int line) {
    const QTextCursor at = test::LineStart(memo, line);
    return !at.isNull() && InView(memo, at);
}

// The queued work done: lines entered, rows laid out, the view moved.
void Settle() {
    EXPECT_TRUE(olv::test::Idle()) << "work still queued after " << olv::test::kWaitMs << " ms";
}

// The moments of X and of Y are blocks taller than their memos: after each
// run, the block's first line (m1) is at the top; the view of the
// conclusions and the fits follows theirs too.
TEST(MemoInWindows, AfterARegressionRunTheMomentsShowFromTheirFirstLine) {
    test::NoticeRecorder notices;
    test::ErrorRecorder errors;
    RegressionWindow window{test::WindowPrompt()};
    Shown(window);
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        std::vector<int> firstLines;
        for (const char* name : {"Memo1", "Memo2"})
            firstLines.push_back(window.findChild<Memo*>(name)->LineCount());
        {
            ScriptedPrompt prompt(test::WindowPrompt(), test::AgePressurePairs());
            window.findChild<QPushButton*>("Button1")->click();
        }
        ASSERT_TRUE(errors.errors.empty()) << errors.errors.front();
        Settle();
        int k = 0;
        for (const char* name : {"Memo1", "Memo2"}) {
            SCOPED_TRACE(name);
            const Memo* memo = window.findChild<Memo*>(name);
            const QStringList lines = memo->Lines();
            ASSERT_GT(lines.size(), firstLines[k]);
            EXPECT_TRUE(lines[firstLines[k]].startsWith(QStringLiteral("m1=")))
                << lines[firstLines[k]].toStdString();
            EXPECT_EQ(TopLine(memo), lines[firstLines[k]]);
            EXPECT_FALSE(LastLineInView(memo));  // the block is taller than the memo
            ++k;
        }
        const Memo* fits = window.findChild<Memo*>("Memo3");
        EXPECT_TRUE(TopLine(fits).startsWith(QStringLiteral("r="))) << TopLine(fits).toStdString();
    }
}

// A block that fits is shown whole.
TEST(MemoInWindows, AfterABasicStatisticsRunTheConclusionsShowWhole) {
    test::NoticeRecorder notices;
    test::ErrorRecorder errors;
    BasicStatisticsWindow window{test::WindowPrompt()};
    Shown(window);
    const Memo* memo = window.findChild<Memo*>("Memo1");
    for (int run = 1; run <= 8; ++run) {
        SCOPED_TRACE(run);
        const int first = memo->LineCount();
        {
            ScriptedPrompt prompt(test::WindowPrompt(),
                                  {"36.6", "37.1", "36.9", "38.2", "36.4", "STOP"});
            window.findChild<QPushButton*>("Button1")->click();
        }
        ASSERT_TRUE(errors.errors.empty()) << errors.errors.front();
        Settle();
        ASSERT_GT(memo->LineCount(), first);
        EXPECT_TRUE(LastLineInView(memo));
        EXPECT_TRUE(LineInView(memo, first));
    }
    EXPECT_FALSE(LineInView(memo, 0));  // the runs before have scrolled away
}

}  // namespace
}  // namespace olv
