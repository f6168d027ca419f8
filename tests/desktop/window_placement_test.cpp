// Window sizes, centring on the first show, work deferred to the first show
// and showing in front, on plain windows.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "desktop/WindowPlacement.h"

namespace olv {
namespace {

TEST(WindowPlacement, AnOuterSizeLeavesTheClientAreaOfTheFrameInside) {
    QWidget window;
    SetOuterSize(&window, 778, 554);
    EXPECT_EQ(window.size(), QSize(770, 527));
}

TEST(WindowPlacement, AWindowIsCentredOnItsFirstShowOnlyAndStaysWhereItIsLeft) {
    QWidget window;
    window.resize(300, 200);
    window.move(0, 0);
    CentreOnFirstShow(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect screen = window.screen()->availableGeometry();
    EXPECT_LE((window.frameGeometry().center() - screen.center()).manhattanLength(), 1);

    window.hide();
    window.move(10, 20);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.pos(), QPoint(10, 20));
}

// The deferred work runs before the first paint of the first show, and never
// again: not at creation, not on a later show.
TEST(WindowPlacement, FirstShowWorkRunsOnceBeforeTheFirstPaint) {
    QWidget window;
    window.resize(200, 100);
    int runs = 0;
    bool visibleWhenRun = false;
    OnFirstShow(&window, [&] {
        ++runs;
        visibleWhenRun = window.isVisible();
    });
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0);
    window.show();
    EXPECT_EQ(runs, 1);  // within show(), before any paint event is processed
    EXPECT_TRUE(visibleWhenRun);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.hide();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(runs, 1);
}

TEST(WindowPlacement, ShowingInFrontShowsOnceAndActivates) {
    QWidget window;
    window.resize(200, 100);
    ShowInFront(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const auto before = QGuiApplication::topLevelWindows().size();
    ShowInFront(&window);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(QGuiApplication::topLevelWindows().size(), before);
}

}  // namespace
}  // namespace olv
