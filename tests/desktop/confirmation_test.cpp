// A confirmation goes to the status bar of a window that has one, and beside
// the control as a transient note in one that has none.
#include "desktop/Confirmation.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolTip>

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
    EXPECT_FALSE(QToolTip::isVisible());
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
    ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 1000));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Скопировано"));
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, kConfirmationMs + 2000));
}

}  // namespace
}  // namespace olv
