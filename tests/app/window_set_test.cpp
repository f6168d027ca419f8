#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>

#include "app/WindowSet.h"
#include "windows/TrendWindow.h"
#include "windows/HelpWindow.h"
#include "windows/StatisticsLauncher.h"
#include "windows/BasicStatisticsWindow.h"
#include "windows/RegressionWindow.h"

namespace {

std::vector<QWidget*> Windows() { return {Form1, Form2, Forms1, Form2s, Form3}; }

int VisibleTopLevels() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) ++n;
    return n;
}

TEST(WindowSet, CreatesFiveWindowsOfWhichOnlyTheMainOneIsShown) {
    WindowSet windows;
    windows.ShowMain();
    const char* names[] = {"Form1", "Form2", "Forms1", "Form2s", "Form3"};
    const auto all = Windows();
    for (std::size_t i = 0; i < all.size(); ++i) {
        ASSERT_NE(all[i], nullptr) << names[i];
        EXPECT_EQ(all[i]->objectName(), names[i]);
        EXPECT_TRUE(all[i]->isWindow());
    }
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_EQ(Form1->windowTitle(), "Olvestra v 1.0");
    EXPECT_EQ(VisibleTopLevels(), 1);
}

TEST(WindowSet, ShowingAWindowTwiceLeavesOneAndClosingOnlyHidesIt) {
    WindowSet windows;
    windows.ShowMain();
    const int before = static_cast<int>(QApplication::topLevelWidgets().size());
    for (QWidget* w : {static_cast<QWidget*>(Form2), static_cast<QWidget*>(Forms1),
                       static_cast<QWidget*>(Form2s), static_cast<QWidget*>(Form3)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        QPointer<QWidget> guard(w);
        w->show();
        w->show();
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->close());
        EXPECT_FALSE(w->isVisible());
        ASSERT_FALSE(guard.isNull());
        w->show();
        EXPECT_TRUE(w->isVisible());
    }
    EXPECT_EQ(static_cast<int>(QApplication::topLevelWidgets().size()), before);
    EXPECT_TRUE(Form1->isVisible());
}

TEST(WindowSet, ClosingTheMainWindowEndsTheLoopWhileOthersAreOpen) {
    WindowSet windows;
    windows.ShowMain();
    Form2->show();
    Form3->show();
    QTimer::singleShot(0, [] { Form1->close(); });
    QTimer watchdog;
    bool timedOut = false;
    QObject::connect(&watchdog, &QTimer::timeout, [&] { timedOut = true; QApplication::exit(1); });
    watchdog.start(10000);
    const int code = QApplication::exec();
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(code, 0);
}

TEST(WindowSet, DestroyingTheSetClearsTheGlobals) {
    { WindowSet windows; }
    for (QWidget* w : Windows()) EXPECT_EQ(w, nullptr);
}

}  // namespace
