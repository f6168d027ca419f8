// A confirmation goes to the status bar of a window that has one, and beside
// the control as a transient note in one that has none.
#include "desktop/Confirmation.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

namespace olv {
namespace {

TEST(Confirmation, GoesToTheStatusBarOfTheWindowThatHasOne) {
    QMainWindow window;
    auto* button = new QPushButton(QStringLiteral("Копировать"));
    window.setCentralWidget(button);
    window.statusBar();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ShowConfirmation(button, QStringLiteral("Скопировано"));
    EXPECT_EQ(window.statusBar()->currentMessage(), QStringLiteral("Скопировано"));
    EXPECT_EQ(window.findChild<QLabel*>(kConfirmationNoteName), nullptr);
    // Transient: the message goes after its time.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.statusBar()->currentMessage().isEmpty(); },
                                kConfirmationMs + 2000));
}

TEST(Confirmation, IsANoteBesideTheControlInAWindowWithoutAStatusBar) {
    QWidget window;
    window.resize(300, 200);
    auto* button = new QPushButton(QStringLiteral("Копировать"), &window);
    button->setGeometry(20, 20, 120, 30);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ShowConfirmation(button, QStringLiteral("Скопировано"));
    QPointer<QLabel> note = window.findChild<QLabel*>(kConfirmationNoteName);
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), QStringLiteral("Скопировано"));
    EXPECT_TRUE(note->geometry().intersects(QRect(button->mapToGlobal(QPoint()), button->size())));
    // The focus moving, as after a menu's command, leaves it in view.
    button->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return note.isNull(); }, kConfirmationMs + 2000));
}

}  // namespace
}  // namespace olv
