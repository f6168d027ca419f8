/*
 * Checks copying from a memo by keyboard, through a menu built directly, and through the menu a
 * right-click opens. The fixture fills and shows one memo and empties the clipboard, and the tests
 * then compare the clipboard, the entry texts or a call count with what is expected. Two helpers
 * read a menu by its visible texts, so the tests act on entries as a user would see them.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <memory>

#include "desktop/Confirmation.h"
#include "memo/Memo.h"

namespace olv {
namespace {

// Qt may put the shortcut after a tab in an entry's text, so "&Копировать\tCtrl+C" is read as
// "&Копировать". The ampersand marking the access key stays.
QStringList EntryTexts(QMenu* menu) {
    QStringList texts;
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) texts << a->text().section(QLatin1Char('\t'), 0, 0);
    return texts;
}

// The text must match exactly, ampersand included; null when no entry has it.
QAction* Entry(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions())
        if (a->text().section(QLatin1Char('\t'), 0, 0) == text) return a;
    return nullptr;
}

class MemoMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        memo.resize(200, 120);
        memo.SetLines({QStringLiteral("ВЫВОДЫ:")});
        memo.Append(std::string("Закон распределения чисел можно считать нормальным"));
        memo.Append(std::string("0.125"));
        memo.show();
        // The user's keys and clicks come after the turn of the event loop
        // that ends the run.
        QCoreApplication::processEvents();
        // Otherwise text left by an earlier test could satisfy a comparison.
        QGuiApplication::clipboard()->clear();
    }
    Memo memo;
    const QString all =
        QStringLiteral("ВЫВОДЫ:\nЗакон распределения чисел можно считать нормальным\n0.125");
};

TEST_F(MemoMenuTest, CtrlAAndCtrlCCopyTheWholeText) {
    QTest::keyClick(&memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&memo, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), all);
}

// The standard entries in Russian, then "Копировать всё".
TEST_F(MemoMenuTest, TheMenuHoldsTheStandardEntriesAndCopyAll) {
    const std::unique_ptr<QMenu> menu(memo.ContextMenu(QPoint(5, 5)));
    const QStringList texts = EntryTexts(menu.get());
    EXPECT_TRUE(texts.contains("&Копировать")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("Выделить всё")) << texts.join('|').toStdString();
    EXPECT_EQ(texts.back(), "Копировать всё");

    // "Копировать" copies the selection; "Копировать всё" everything.
    QTextCursor cursor = memo.textCursor();
    cursor.setPosition(0);
    // Positions 0 to 7 span the seven characters of "ВЫВОДЫ:", without the line end.
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    memo.setTextCursor(cursor);
    // Qt enables the standard copy entry by the selection present when the menu is built, so the
    // first menu won't do.
    const std::unique_ptr<QMenu> again(memo.ContextMenu(QPoint(5, 5)));
    Entry(again.get(), "&Копировать")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "ВЫВОДЫ:");
    // Any note already there goes, so the one found below comes from "Копировать всё".
    delete memo.findChild<QLabel*>(kConfirmationNoteName);
    Entry(again.get(), "Копировать всё")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), all);
    // Confirmed beside the memo, which has no status bar.
    const auto* note = memo.findChild<QLabel*>(kConfirmationNoteName);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), "Скопировано в буфер обмена");
    EXPECT_EQ(memo.textCursor().selectedText(), "ВЫВОДЫ:");  // the selection stays
}

// A right-click opens the menu with the memo's own entries last.
TEST_F(MemoMenuTest, ARightClickOpensItWithTheMemosOwnEntries) {
    int ran = 0;
    memo.AddMenuAction("Копировать как таблицу", "CopyAsTable", [&] { ++ran; });
    QStringList texts;
    int opened = 0;
    // Set before the event is sent: the menu has to be handled while sendEvent is still running,
    // as the count is checked right after it.
    QTimer::singleShot(0, [&] {
        if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            ++opened;
            texts = EntryTexts(popup);
            Entry(popup, "Копировать как таблицу")->trigger();
            popup->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            memo.viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(memo.viewport(), &event);
    EXPECT_EQ(opened, 1);
    // Stops here on a shorter list, where the start of the slice below would be negative.
    ASSERT_GE(texts.size(), 2);
    EXPECT_EQ(texts.mid(texts.size() - 2),
              (QStringList{"Копировать всё", "Копировать как таблицу"}));
    EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace olv
