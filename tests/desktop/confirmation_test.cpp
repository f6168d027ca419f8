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

// A window of 300 x 200 without a status bar, shown, with a button at `place`.
QPushButton* ShownWithAButtonAt(QWidget& window, const QRect& place) {
    window.resize(300, 200);
    auto* button = new QPushButton(QStringLiteral("Копировать"), &window);
    button->setGeometry(place);
    window.show();
    return button;
}

// Beside a control at the window's edge, the note stays within the window.
TEST(Confirmation, ANoteStaysWithinItsWindow) {
    QWidget window;
    QPushButton* button = ShownWithAButtonAt(window, QRect(250, 170, 50, 30));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ShowConfirmation(button, QStringLiteral("Результаты скопированы"));
    QLabel* note = window.findChild<QLabel*>(kConfirmationNoteName);
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(window.rect().contains(note->geometry())) << note->geometry().x();
}

TEST(Confirmation, IsANoteBesideTheControlInAWindowWithoutAStatusBar) {
    QWidget window;
    QPushButton* button = ShownWithAButtonAt(window, QRect(20, 20, 120, 30));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ShowConfirmation(button, QStringLiteral("Скопировано"));
    QPointer<QLabel> note = window.findChild<QLabel*>(kConfirmationNoteName);
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), QStringLiteral("Скопировано"));
    EXPECT_TRUE(QRect(note->mapToGlobal(QPoint()), note->size())
                    .intersects(QRect(button->mapToGlobal(QPoint()), button->size())));
    // A click on the note presses the button under it, routed as the
    // window routes a click.
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    const QPoint onNote = note->mapTo(&window, note->rect().center());
    ASSERT_TRUE(button->geometry().contains(onNote));
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, onNote);
    EXPECT_EQ(clicks, 1);
    // The focus moving, as after a menu's command, leaves it in view.
    button->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return note.isNull(); }, kConfirmationMs + 2000));
}

// Two confirmations in a row in a window without a status bar: the second
// note takes the first one's place at once, beside its own control, and is
// the only one the window holds until it goes after its time.
TEST(Confirmation, ASecondNoteReplacesTheFirst) {
    QWidget window;
    window.resize(400, 300);
    auto* copy = new QPushButton(QStringLiteral("Копировать"), &window);
    copy->setGeometry(20, 20, 120, 30);
    auto* save = new QPushButton(QStringLiteral("Сохранить"), &window);
    save->setGeometry(220, 200, 120, 30);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto notes = [&] {
        QList<QLabel*> shown;
        for (QLabel* label : window.findChildren<QLabel*>(kConfirmationNoteName))
            if (label->isVisible()) shown << label;
        return shown;
    };

    ShowConfirmation(copy, QStringLiteral("Скопировано"));
    QPointer<QLabel> first = window.findChild<QLabel*>(kConfirmationNoteName);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->isVisible());

    ShowConfirmation(save, QStringLiteral("Сохранено"));
    EXPECT_TRUE(first.isNull() || !first->isVisible()) << "the first note lingers";
    ASSERT_EQ(notes().size(), 1);
    QPointer<QLabel> second = notes().front();
    EXPECT_NE(second.data(), first.data());
    EXPECT_EQ(second->text(), QStringLiteral("Сохранено"));
    EXPECT_TRUE(second->geometry().intersects(QRect(save->mapToGlobal(QPoint()), save->size())));

    // Until the second goes, no other note shows; then none is left.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            EXPECT_LE(notes().size(), 1);
            EXPECT_TRUE(first.isNull() || !first->isVisible());
            return second.isNull();
        },
        kConfirmationMs + 2000));
    EXPECT_TRUE(notes().isEmpty());
    EXPECT_TRUE(first.isNull());
}

}  // namespace
}  // namespace olv
