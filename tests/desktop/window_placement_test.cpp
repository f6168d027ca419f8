// Window sizes, centring on the first show, work deferred to the first show
// and showing in front, on plain windows.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <functional>

#include "desktop/WindowPlacement.h"
#include "tests/support/Waiting.h"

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

// Work timed from the first paint: not at creation nor at show, not within
// the paint itself, once, and never again on later paints.
TEST(WindowPlacement, WorkAfterTheFirstPaintRunsOnceAfterIt) {
    int runs = 0;
    struct Window : QWidget {
        std::function<void()> painted;
        void paintEvent(QPaintEvent*) override { painted(); }
    } window;
    int runsAtFirstPaint = -1;
    window.painted = [&] {
        if (runsAtFirstPaint < 0) runsAtFirstPaint = runs;
    };
    window.resize(200, 100);
    AfterFirstPaint(&window, 0, [&] { ++runs; });
    QCoreApplication::processEvents();
    window.show();
    EXPECT_EQ(runs, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs > 0; }, olv::test::kWaitMs));
    EXPECT_EQ(runsAtFirstPaint, 0);
    window.hide();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.repaint();
    EXPECT_TRUE(olv::test::Idle());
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
