#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "desktop/Confirmation.h"

namespace olv {
namespace {

// A click where a confirmation note lies over a button presses the button:
// the note takes no input (it shows for a few seconds beside the control the
// user works with).
TEST(XDesktop, AClickOnAConfirmationNoteReachesTheControlUnderIt) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "not on an X server";
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("Начать анализ"), &window);
    (new QVBoxLayout(&window))->addWidget(button);
    window.resize(300, 120);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    ShowConfirmation(button, QStringLiteral("Результаты скопированы"));
    QLabel* note = window.findChild<QLabel*>(kConfirmationNoteName);
    ASSERT_NE(note, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(note));
    const QPoint at = note->mapToGlobal(note->rect().center());
    ASSERT_TRUE(button->rect().contains(button->mapFromGlobal(at)));
    QProcess::execute(
        QStandardPaths::findExecutable("xdotool"),
        {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    EXPECT_TRUE(QTest::qWaitFor([&clicks] { return clicks == 1; }, 5000));
}

}  // namespace
}  // namespace olv
