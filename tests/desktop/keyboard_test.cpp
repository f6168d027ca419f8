// Buttons pressed with Enter and Return, and a menu bar opened with F10 and
// Alt and worked with the arrow keys, on a window of their own.
#include "desktop/Keyboard.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "tests/support/Waiting.h"

namespace olv {
namespace {

TEST(Keyboard, EnterAndReturnPressTheFocusedButtonAsSpaceDoes) {
    QWidget window;
    window.resize(300, 100);
    auto* first = new QPushButton(QStringLiteral("Первая"), &window);
    auto* second = new QPushButton(QStringLiteral("Вторая"), &window);
    second->move(0, 40);
    // One call on the window covers both buttons, and the key goes to whichever has the focus.
    PressButtonsWithEnter(&window);
    int firstClicks = 0, secondClicks = 0;
    QObject::connect(first, &QPushButton::clicked, [&] { ++firstClicks; });
    QObject::connect(second, &QPushButton::clicked, [&] { ++secondClicks; });
    window.show();
    // Keyboard focus takes effect only in an active window, so setFocus comes after this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    second->setFocus();

    struct Press {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int clicks;  // of the focused button, counted from the start
    };
    // The counts add up over the whole table: Return, keypad Enter and Space bring them to 3, then
    // A and Ctrl+Return leave them at 3. The keypad modifier is thus accepted with Enter, while
    // Ctrl stops Return from pressing.
    const Press presses[] = {
        {Qt::Key_Return, Qt::NoModifier, 1},      {Qt::Key_Enter, Qt::KeypadModifier, 2},
        {Qt::Key_Space, Qt::NoModifier, 3},       {Qt::Key_A, Qt::NoModifier, 3},
        {Qt::Key_Return, Qt::ControlModifier, 3},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(QKeySequence(p.key | p.modifiers).toString().toStdString());
        QTest::keyClick(second, p.key, p.modifiers);
        EXPECT_EQ(secondClicks, p.clicks);
    }
    // The button without the focus got none of the presses.
    EXPECT_EQ(firstClicks, 0);

    second->setEnabled(false);
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(firstClicks, 1);
}

// A held Enter presses its button once: the key's repeats, as the system
// sends them while the key stays down, press nothing and go no further
// (the window behind the button hears none of them). Each new press of the
// key presses the button again.
TEST(Keyboard, AHeldEnterPressesTheFocusedButtonOnce) {
    // A window that counts the Enter presses that reach it.
    class Window : public QWidget {
    public:
        int enters = 0;

    protected:
        void keyPressEvent(QKeyEvent* event) override {
            if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) ++enters;
            QWidget::keyPressEvent(event);
        }
    };
    Window window;
    window.resize(300, 100);
    auto* button = new QPushButton(QStringLiteral("Начать анализ"), &window);
    PressButtonsWithEnter(&window);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    button->setFocus();
    ASSERT_TRUE(button->hasFocus());

    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
    } keys[] = {{Qt::Key_Return, Qt::NoModifier, "\r"}, {Qt::Key_Enter, Qt::KeypadModifier, "\r"}};
    int expected = 0;
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key == Qt::Key_Return ? "Return" : "Enter");
        for (int press = 0; press < 2; ++press) {
            auto send = [&](QEvent::Type type, bool repeat) {
                QKeyEvent event(type, k.key, k.modifiers, QString::fromLatin1(k.text), repeat);
                QApplication::sendEvent(button, &event);
            };
            send(QEvent::KeyPress, false);
            EXPECT_EQ(clicks, ++expected) << "the key went down";
            for (int repeat = 0; repeat < 25; ++repeat) {
                send(QEvent::KeyRelease, true);
                send(QEvent::KeyPress, true);
            }
            EXPECT_EQ(clicks, expected) << "while the key is held";
            send(QEvent::KeyRelease, false);
            EXPECT_EQ(clicks, expected) << "the key went up";
        }
    }
    EXPECT_EQ(window.enters, 0);
}

// A style that gives Alt no meaning of its own.
class NoAltStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        // With 0 here QMenuBar does not react to Alt by itself, so a menu that opens under this
        // style was opened by OpenMenuBarByKeyboard. Other hints pass through unchanged.
        if (hint == SH_MenuBar_AltKeyNavigation) return 0;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

class MenuBarTest : public ::testing::Test {
protected:
    explicit MenuBarTest(QStyle* style = nullptr) {
        if (style) {
            // QWidget::setStyle does not take ownership, so the fixture keeps the style.
            style_.reset(style);
            window_.menuBar()->setStyle(style);
        }
        menu_ = window_.menuBar()->addMenu(QStringLiteral("Меню"));
        first_ = menu_->addAction(QStringLiteral("Первое"));
        second_ = menu_->addAction(QStringLiteral("Второе"));
        OpenMenuBarByKeyboard(window_.menuBar());
        window_.resize(300, 200);
        window_.show();
        // A fatal assertion cannot be used in a constructor, hence EXPECT.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
    }
    // A test that stops at a failed assertion can leave the menu open, so it is closed before the
    // members are destroyed.
    ~MenuBarTest() override { menu_->hide(); }

    bool MenuOpen() const { return menu_->isVisible(); }

    // Declared before the window so that it is destroyed after it: the menu bar uses this style
    // for as long as it lives.
    std::unique_ptr<QStyle> style_;
    QMainWindow window_;
    QMenu* menu_ = nullptr;
    QAction* first_ = nullptr;
    QAction* second_ = nullptr;
};

TEST_F(MenuBarTest, F10OpensTheMenuAndTheArrowsAndEnterChooseAnItem) {
    int chosen = 0;
    QObject::connect(second_, &QAction::triggered, [&] { ++chosen; });
    QTest::keyClick(&window_, Qt::Key_F10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return MenuOpen(); }, 2000));
    // The first item is already active on opening, so a single Down reaches the second.
    EXPECT_EQ(menu_->activeAction(), first_);
    QTest::keyClick(menu_, Qt::Key_Down);
    EXPECT_EQ(menu_->activeAction(), second_);
    QTest::keyClick(menu_, Qt::Key_Return);
    EXPECT_EQ(chosen, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !MenuOpen(); }, 2000));
}

// As desktop menus do: Alt alone puts the keyboard on the menu bar with its
// first menu highlighted; Down opens it.
TEST_F(MenuBarTest, AltPressedAndReleasedAloneLeadsIntoTheMenu) {
    QTest::keyPress(&window_, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyPress(&window_, Qt::Key_X, Qt::AltModifier);
    QTest::keyRelease(&window_, Qt::Key_X, Qt::AltModifier);
    QTest::keyRelease(&window_, Qt::Key_Alt);
    ASSERT_TRUE(test::Idle());
    EXPECT_FALSE(MenuOpen()) << "Alt with another key is a shortcut, not the menu";
    EXPECT_EQ(window_.menuBar()->activeAction(), nullptr);

    QTest::keyPress(&window_, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(&window_, Qt::Key_Alt);
    ASSERT_TRUE(test::Idle());
    if (!MenuOpen()) {
        EXPECT_EQ(window_.menuBar()->activeAction(), menu_->menuAction());
        ASSERT_EQ(QApplication::focusWidget(), window_.menuBar());
        QTest::keyClick(window_.menuBar(), Qt::Key_Down);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return MenuOpen(); }, 2000));
    EXPECT_EQ(menu_->activeAction(), first_);
    int chosen = 0;
    QObject::connect(first_, &QAction::triggered, [&] { ++chosen; });
    QTest::keyClick(menu_, Qt::Key_Return);
    EXPECT_EQ(chosen, 1);
}

class MenuBarWithoutAltStyleTest : public MenuBarTest {
protected:
    // The base constructor takes ownership of the new style.
    MenuBarWithoutAltStyleTest() : MenuBarTest(new NoAltStyle) {}
};

TEST_F(MenuBarWithoutAltStyleTest, AltPressedAndReleasedAloneStillOpensTheMenu) {
    QTest::keyPress(&window_, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyClick(&window_, Qt::Key_X, Qt::AltModifier);
    QTest::keyRelease(&window_, Qt::Key_Alt);
    ASSERT_TRUE(test::Idle());
    EXPECT_FALSE(MenuOpen());

    QTest::keyPress(&window_, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(&window_, Qt::Key_Alt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return MenuOpen(); }, 2000));
    EXPECT_EQ(menu_->activeAction(), first_);
}

}  // namespace
}  // namespace olv
