#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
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

// The Menu key and Shift+F10 bring a keyboard menu event: the memo opens its
// menu at the caret where the caret is in view, else in the middle of the
// view, and the view stays where it was (QPlainTextEdit would bring the
// caret into view first).
TEST(MemoKeyboardMenu, OpensWhereTheUserLooksAndKeepsTheView) {
    Memo memo;
    memo.resize(240, 120);
    QStringList lines;
    for (int i = 1; i <= 60; ++i) lines << QStringLiteral("строка %1").arg(i);
    memo.SetLines(lines);
    memo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&memo));
    QScrollBar* bar = memo.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 20);
    int opened = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            ++opened;
            popup->close();
        }
    });
    closer.start(10);
    QPoint requested(-1, -1);
    QObject::connect(&memo, &QWidget::customContextMenuRequested,
                     [&](const QPoint& pos) { requested = pos; });
    const QPoint middle = memo.viewport()->rect().center();
    const struct {
        const char* name;
        int view;  // the scroll value: 0 the top, -1 the end
        QTextCursor::MoveOperation caret;
        bool caretInView;
    } cases[] = {
        {"the view at the top, the caret at the end", 0, QTextCursor::End, false},
        {"the view at the end, the caret at the start", -1, QTextCursor::Start, false},
        {"the view and the caret at the end", -1, QTextCursor::End, true},
        {"the view and the caret at the top", 0, QTextCursor::Start, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTextCursor cursor = memo.textCursor();
        cursor.movePosition(c.caret);
        memo.setTextCursor(cursor);
        const int view = c.view < 0 ? bar->maximum() : c.view;
        bar->setValue(view);
        ASSERT_EQ(bar->value(), view);
        const QPoint caret = memo.cursorRect().center();
        ASSERT_EQ(memo.viewport()->rect().contains(caret), c.caretInView);
        opened = 0;
        requested = QPoint(-1, -1);
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(0, 0),
                                memo.mapToGlobal(QPoint(0, 0)));
        QApplication::sendEvent(&memo, &event);
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(requested, c.caretInView ? caret : middle);
        EXPECT_EQ(bar->value(), view);
    }
}

// A read-only memo shows no caret: with the focus it draws a frame in the
// highlight colour inside its border, without the focus none.
TEST(MemoFocusFrame, AFocusedMemoDrawsAHighlightFrame) {
    QWidget window;
    auto* memo = new Memo(&window);
    auto* other = new QPlainTextEdit(&window);
    memo->setGeometry(0, 0, 200, 100);
    other->setGeometry(0, 110, 200, 40);
    memo->SetLines({QStringLiteral("m1=2,5"), QStringLiteral("m2=3,5")});
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QColor highlight = memo->palette().color(QPalette::Active, QPalette::Highlight);
    auto edges = [memo] {
        const QImage image = memo->viewport()->grab().toImage();
        const int w = image.width();
        const int h = image.height();
        return QList<QColor>{image.pixelColor(0, h / 2), image.pixelColor(w - 1, h / 2),
                             image.pixelColor(w / 2, 0), image.pixelColor(w / 2, h - 1)};
    };
    other->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return other->hasFocus(); }, 3000));
    for (const QColor& edge : edges()) EXPECT_NE(edge, highlight);
    memo->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return memo->hasFocus(); }, 3000));
    for (const QColor& edge : edges()) EXPECT_EQ(edge, highlight);
    other->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return other->hasFocus(); }, 3000));
    for (const QColor& edge : edges()) EXPECT_NE(edge, highlight);
}

}  // namespace
}  // namespace olv
