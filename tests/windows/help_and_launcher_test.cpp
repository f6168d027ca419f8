// The help window and the statistics launcher, offscreen: their layouts, where
// they open, that closing keeps them as they were, and the launcher's menu.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

#include "app/WindowSet.h"
#include "desktop/HomePage.h"
#include "memo/Memo.h"
#include "tests/support/Waiting.h"
#include "windows/BasicStatisticsWindow.h"
#include "windows/HelpWindow.h"
#include "windows/RegressionWindow.h"
#include "windows/StatisticsLauncher.h"
#include "windows/TrendWindow.h"

namespace {

// The files' Cyrillic literals are UTF-8 bytes, two for each letter. Read as Latin-1, each letter
// would become two wrong characters and no comparison with a window's text could hold.
QString Utf8(const char* text) { return QString::fromUtf8(text); }

// The tests take the address from the program's own constant, so a change of address needs no edit
// here. Latin-1 maps each byte to one character, which suits plain ASCII text.
QString Address() { return QString::fromLatin1(olv::kHomePageText); }

// The top-level windows of a class that are on screen.
int VisibleWindowsOf(const char* className) {
    // Counts over the whole application rather than asking a WindowSet, so a second window object
    // of the same class would be noticed too. The class name must match exactly, namespace
    // included, and a window that was closed but still exists is left out by the visibility check.
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() &&
            QLatin1String(w->metaObject()->className()) == QLatin1String(className))
            ++count;
    return count;
}

TEST(HelpWindowTest, ShowsTheEightLinesInAnEditableMemo) {
    olv::HelpWindow help;
    EXPECT_EQ(help.windowTitle(), Utf8("Справка"));
    // The size is the client area without the frame. The memo checked below ends at 8 + 393 = 401
    // across and 8 + 121 = 129 down, which leaves a margin of 9 on the right and at the bottom.
    EXPECT_EQ(help.size(), QSize(410, 138));

    auto* memo = help.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->geometry(), QRect(8, 8, 393, 121));
    EXPECT_FALSE(memo->isReadOnly());
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // A line wider than the memo brings up a horizontal scroll bar.
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(memo->accessibleName(), Utf8("Справка"));

    // The comparison is exact in spelling, spacing and line order, including the four spaces
    // before the address. A change to the window's text needs the same change here.
    const QStringList expected = {
        Utf8("Программа вычисляет анализ многолетней динамики."),
        Utf8("Хотя её возможно использовать и для годовой динамики заболеваемости."),
        Utf8("Для начала работы необходимо нажать кнопку Начать анализ,и входе"),
        Utf8("диалоговых вопросов ввести необходимую информацию."),
        Utf8("Программа построена на принципе вычисления линеиной зависимости."),
        Utf8("Кроме этого находятся Темп роста,темп прироста-которые показывают на"),
        Utf8("степень выражености тенденции."),
        Utf8("Техническая поддержка и вопрсы по адрессу:    ") + Address(),
    };
    EXPECT_EQ(olv::MemoLines(memo), expected);
    // One row per line, however wide the font.
    help.show();
    // A plain text edit's layout gives its document height in rows, not pixels. Eight lines on
    // eight rows give 8; one line wrapped onto a second row would give 9.
    EXPECT_EQ(memo->document()->documentLayout()->documentSize().height(), 8);
}

TEST(HelpWindowTest, OpensAt230And120AndKeepsTheUsersEditsWhenClosed) {
    olv::HelpWindow help;
    help.show();
    EXPECT_EQ(help.frameGeometry().topLeft(), QPoint(230, 120));

    auto* memo = help.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    ASSERT_NE(memo, nullptr);
    // This cursor works on the document directly, so the edit needs no focus or key events. The
    // end of the document is the end of the eighth line, which is why the last check reads index
    // 7.
    QTextCursor cursor(memo->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral(" ok"));
    // A place other than the opening one, so that a window which returned to (230, 120) on being
    // shown again would fail below.
    help.move(300, 200);

    // Closing must do no more than hide the window: the same object, which lives on the stack, is
    // shown again and has to keep its text and place.
    help.close();
    EXPECT_FALSE(help.isVisible());
    help.show();
    EXPECT_TRUE(help.isVisible());
    EXPECT_EQ(help.frameGeometry().topLeft(), QPoint(300, 200));
    EXPECT_EQ(
        olv::MemoLines(memo).value(7),
        Utf8("Техническая поддержка и вопрсы по адрессу:    ") + Address() + QStringLiteral(" ok"));
}

// What one label must look like. The width in the geometry is a minimum, while the position, the
// height and the remaining fields must match exactly.
struct LabelFacts {
    const char* name;
    QRect geometry;
    QString text;
    int pixelHeight;
    bool bold;
    bool underline;
    QColor colour;
};

TEST(LauncherTest, LayoutMatchesTheTitlePage) {
    olv::StatisticsLauncher launcher;
    // Shown before anything is measured, because the menu bar's height and the client area below
    // it are settled when the window is laid out.
    launcher.show();
    EXPECT_EQ(launcher.windowTitle(), QStringLiteral("Quendral"));
    EXPECT_EQ(launcher.size(), QSize(547, 287));

    // The client area lies below the menu bar, in the border grey.
    QMenuBar* menuBar = launcher.menuBar();
    ASSERT_EQ(menuBar->objectName(), QStringLiteral("MainMenu1"));
    QWidget* client = launcher.centralWidget();
    // The 287 pixels include the menu bar. With a bar 22 high, for example, the client area would
    // start at 22 and be 265 high, just enough for the picture's label, which ends at 16 + 249 =
    // 265.
    EXPECT_EQ(client->geometry(), QRect(0, menuBar->height(), 547, 287 - menuBar->height()));
    EXPECT_TRUE(client->autoFillBackground());
    EXPECT_EQ(client->palette().color(QPalette::Window), QColor(0xB4, 0xB4, 0xB4));

    // The picture at its natural size from the top left, its bottom row cut off.
    auto* image = launcher.findChild<QLabel*>(QStringLiteral("Image1"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->parentWidget(), client);
    EXPECT_EQ(image->geometry(), QRect(0, 16, 225, 249));
    EXPECT_EQ(image->pixmap().size(), QSize(224, 250));
    // Scaling would squeeze the picture's 250 rows into the label's 249 and blur it; without
    // scaling the label clips the last row instead.
    EXPECT_FALSE(image->hasScaledContents());
    EXPECT_EQ(image->alignment(), Qt::AlignLeft | Qt::AlignTop);

    const QColor lime(0, 255, 0), blue(0, 0, 255);
    const LabelFacts labels[] = {
        {"Label1", {240, 88, 293, 24}, QStringLiteral("Quendral"), 19, true, false, lime},
        {"Label2",
         {248, 120, 255, 20},
         Utf8("для медицинских исследований"),
         16,
         false,
         false,
         blue},
        {"Label3", {304, 152, 129, 16}, Address(), 13, false, true, blue},
        {"Label4", {296, 168, 145, 16}, QStringLiteral("Olvestra, 2026"), 13, false, false, blue},
        {"Label5", {280, 224, 179, 20}, QStringLiteral("GPL-3.0-or-later"), 16, false, false, blue},
    };
    for (const LabelFacts& facts : labels) {
        SCOPED_TRACE(facts.name);
        auto* label = launcher.findChild<QLabel*>(QLatin1String(facts.name));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->parentWidget(), client);
        EXPECT_EQ(label->text(), facts.text);
        // At its place; wider than designed only where the text needs it.
        EXPECT_EQ(label->pos(), facts.geometry.topLeft());
        EXPECT_EQ(label->height(), facts.geometry.height());
        // The hint depends on the font at hand. For a designed width of 293, a hint of 250 leaves
        // the label at 293 and a hint of 310 widens it to 310.
        EXPECT_EQ(label->width(), std::max(facts.geometry.width(), label->sizeHint().width()));
        // Measures the text apart from the size hint, so a hint that is too small cannot hide a
        // clipped label.
        EXPECT_GE(label->width(), QFontMetrics(label->font()).horizontalAdvance(label->text()));
        EXPECT_EQ(label->font().pixelSize(), facts.pixelHeight);
        EXPECT_EQ(label->font().bold(), facts.bold);
        EXPECT_TRUE(label->font().italic());
        EXPECT_EQ(label->font().underline(), facts.underline);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), facts.colour);
        // Plain text, so that even the address opens nothing.
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_FALSE(label->openExternalLinks());
        // With no name of its own set, a label is announced by its text.
        EXPECT_TRUE(label->accessibleName().isEmpty());
    }
    // Only the second credit label has a background of its own.
    auto* label5 = launcher.findChild<QLabel*>(QStringLiteral("Label5"));
    // The palette colour alone proves nothing visible: a child widget paints its Window colour
    // when it fills its background, so both are checked.
    EXPECT_TRUE(label5->autoFillBackground());
    EXPECT_EQ(label5->palette().color(QPalette::Window), QColor(0xF4, 0xF7, 0xFC));
    EXPECT_FALSE(launcher.findChild<QLabel*>(QStringLiteral("Label4"))->autoFillBackground());
}

TEST(LauncherTest, MenuHoldsTheTwoStatisticsCommands) {
    olv::StatisticsLauncher launcher;
    const QList<QAction*> bar = launcher.menuBar()->actions();
    ASSERT_EQ(bar.size(), 1);
    QMenu* n1 = bar[0]->menu();
    ASSERT_NE(n1, nullptr);
    EXPECT_EQ(n1->objectName(), QStringLiteral("N1"));
    EXPECT_EQ(n1->title(), Utf8("Меню"));

    const QList<QAction*> items = n1->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->objectName(), QStringLiteral("N2"));
    EXPECT_EQ(items[0]->text(),
              Utf8("Нахождение основных статистических параметров генеральной совокупности"));
    EXPECT_EQ(items[1]->objectName(), QStringLiteral("N3"));
    EXPECT_EQ(items[1]->text(),
              Utf8("Регрессионный анализ и приближение функции к эмпирическим формулам"));
}

TEST(LauncherTest, OpensCentredAndStaysWhereTheUserLeftIt) {
    olv::StatisticsLauncher launcher;
    launcher.show();
    const QRect screen = launcher.screen()->availableGeometry();
    const QPoint offset = launcher.frameGeometry().center() - screen.center();
    // Centres are whole pixels, so halving an odd difference can put them one apart. An offset of
    // (1, 0) passes; (1, 1) has length 2 and fails.
    EXPECT_LE(offset.manhattanLength(), 1) << offset.x() << "," << offset.y();

    launcher.move(40, 50);
    launcher.close();
    EXPECT_FALSE(launcher.isVisible());
    launcher.show();
    EXPECT_TRUE(launcher.isVisible());
    EXPECT_EQ(launcher.frameGeometry().topLeft(), QPoint(40, 50));
    // The picture must survive closing, so that a reopened launcher is not left blank.
    EXPECT_EQ(launcher.findChild<QLabel*>(QStringLiteral("Image1"))->pixmap().size(),
              QSize(224, 250));
}

// Each menu command shows its window in front, once however often it is
// chosen, and the launcher stays open behind it.
TEST(LauncherTest, MenuCommandsShowOneStatisticsWindowAndKeepTheLauncherOpen) {
    struct Command {
        const char* action;
        const char* windowClass;
        const char* otherClass;
    };
    const Command commands[] = {{"N2", "olv::BasicStatisticsWindow", "olv::RegressionWindow"},
                                {"N3", "olv::RegressionWindow", "olv::BasicStatisticsWindow"}};
    for (const Command& command : commands) {
        SCOPED_TRACE(command.action);
        WindowSet windows;
        windows.Launcher()->show();
        auto* action = windows.Launcher()->findChild<QAction*>(QLatin1String(command.action));
        ASSERT_NE(action, nullptr);

        action->trigger();
        // The user goes back to the launcher and chooses the command again.
        windows.Launcher()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(windows.Launcher()));
        action->trigger();
        const auto activeClass = [] {
            QWidget* active = QApplication::activeWindow();
            return std::string(active ? active->metaObject()->className() : "no window");
        };
        EXPECT_TRUE(QTest::qWaitFor([&] { return activeClass() == command.windowClass; },
                                    olv::test::kWaitMs))
            << "active: " << activeClass();

        EXPECT_EQ(VisibleWindowsOf(command.windowClass), 1);
        EXPECT_EQ(VisibleWindowsOf(command.otherClass), 0);
        EXPECT_TRUE(windows.Launcher()->isVisible());
    }
}

// Keyboard only: Enter on a focused button of the main window shows its
// window; in the launcher F10 opens "Меню", the arrows reach an item and
// Enter opens its window.
TEST(KeyboardTest, EnterPressesAFocusedButtonOfTheMainWindow) {
    WindowSet windows;
    windows.ShowMain();
    ASSERT_TRUE(QTest::qWaitForWindowActive(windows.Main()));
    struct Case {
        const char* button;
        Qt::Key key;
        QWidget* window;
    };
    // The window pointers are fetched before any button is pressed, so each target can be checked
    // as hidden first and shown afterwards. The two cases also cover both keys: Return on the main
    // block and Enter on the keypad.
    for (const Case& c : {Case{"Button2", Qt::Key_Return, windows.Help()},
                          Case{"Button3", Qt::Key_Enter, windows.Launcher()}}) {
        SCOPED_TRACE(c.button);
        auto* button = windows.Main()->findChild<QPushButton*>(QLatin1String(c.button));
        ASSERT_NE(button, nullptr);
        // The window opened in the previous round may have taken the activation, and a button gets
        // the focus only in the active window.
        windows.Main()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(windows.Main()));
        button->setFocus();
        ASSERT_FALSE(c.window->isVisible());
        QTest::keyClick(button, c.key);
        EXPECT_TRUE(c.window->isVisible());
    }
}

TEST(KeyboardTest, F10OpensTheLaunchersMenuAndEnterOnAnItemOpensItsWindow) {
    struct Case {
        int downs;  // from the first item
        const char* item;
    };
    for (const Case& c : {Case{0, "N2"}, Case{1, "N3"}}) {
        SCOPED_TRACE(c.item);
        WindowSet windows;
        // The two windows have different classes, so both pointers are cast to QWidget* to give
        // the conditional one type.
        QWidget* target = c.downs == 0 ? static_cast<QWidget*>(windows.BasicStatistics())
                                       : static_cast<QWidget*>(windows.Regression());
        windows.Launcher()->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(windows.Launcher()));
        auto* menu = windows.Launcher()->findChild<QMenu*>(QStringLiteral("N1"));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), Utf8("Меню"));
        QTest::keyClick(windows.Launcher(), Qt::Key_F10);
        // The menu may open on a later turn of the event loop, so its visibility is polled for up
        // to two seconds before keys are sent to it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
        // With no presses the first item must already be active as the menu opens; one press moves
        // on to N3.
        for (int i = 0; i < c.downs; ++i) QTest::keyClick(menu, Qt::Key_Down);
        ASSERT_NE(menu->activeAction(), nullptr);
        EXPECT_EQ(menu->activeAction()->objectName(), c.item);
        QTest::keyClick(menu, Qt::Key_Return);
        EXPECT_TRUE(target->isVisible());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }, 2000));
    }
}

}  // namespace
