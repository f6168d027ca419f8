#include "desktop/Keyboard.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QWidget>

namespace olv {
namespace {

bool IsEnter(const QKeyEvent* key) {
    // Enter on the number pad carries the keypad modifier, so that one is ignored; Ctrl+Enter and
    // the like do not count.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
}

// Clicks its button on Enter or Return.
class EnterPresses : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!IsEnter(key)) return false;
        auto* button = static_cast<QAbstractButton*>(watched);
        // A held key clicks once: its repeats are swallowed without a click, and so is Enter on a
        // disabled button.
        if (!key->isAutoRepeat() && button->isEnabled()) button->click();
        return true;
    }
};

// Opens the bar's first menu when Alt is released with no other key pressed
// since it went down.
class AltOpens : public QObject {
public:
    // The bar owns the filter, so bar_ stays valid for as long as the filter lives.
    AltOpens(QMenuBar* bar, QWidget* window) : QObject(bar), bar_(bar) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Any other key press disarms: after Alt, F, the release of Alt opens nothing. Alt's
            // own modifier is masked out, as its press may or may not report it.
            armed_ = key->key() == Qt::Key_Alt &&
                     (key->modifiers() & ~Qt::AltModifier) == Qt::NoModifier;
        } else if (event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool open = armed_ && key->key() == Qt::Key_Alt;
            armed_ = false;
            if (open) OpenFirstMenu(bar_);
        } else if (event->type() == QEvent::MouseButtonPress ||
                   event->type() == QEvent::WindowDeactivate) {
            // A click or a switch to another window while Alt is down means that Alt was not
            // pressed alone.
            armed_ = false;
        }
        // The filter only watches; the window still gets each event.
        return false;
    }

public:
    static void OpenFirstMenu(QMenuBar* bar) {
        for (QAction* action : bar->actions())
            if (action->isVisible() && action->isEnabled()) {
                bar->setFocus(Qt::MenuBarFocusReason);
                // Activating the action also pops up its menu, so the item below is highlighted in
                // an open menu.
                bar->setActiveAction(action);
                // Its first item highlighted, as when the menu is opened
                // from the keyboard on the bar.
                if (QMenu* menu = action->menu()) {
                    for (QAction* item : menu->actions())
                        if (!item->isSeparator() && item->isVisible() && item->isEnabled()) {
                            menu->setActiveAction(item);
                            break;
                        }
                }
                return;
            }
    }

private:
    QMenuBar* bar_;
    bool armed_ = false;
};

// Turns Shift+F10 into the keyboard context-menu event the Menu key brings,
// sent to the focused control where the Menu key's goes.
class ContextMenuKey : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (key->key() != Qt::Key_F10 || mods != Qt::ShiftModifier) return false;
        // Every widget of a window sees the key on its way: only the first
        // step, at the widget the key is for, opens the menu.
        QWidget* target = QApplication::focusWidget();
        if (target == nullptr || watched != target) return false;
        if (type == QEvent::ShortcutOverride) {
            event->accept();  // no shortcut takes the key
            return true;
        }
        if (key->isAutoRepeat() || !target->isEnabled()) return true;
        const QPoint at = target->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at),
                               key->modifiers());
        QCoreApplication::sendEvent(target, &menu);
        return true;
    }
};

// Marks the window's keyboard focus as shown, as a Tab does, each time the
// window shows.
class FocusShown : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            static_cast<QWidget*>(watched)->setAttribute(Qt::WA_KeyboardFocusChange);
        return false;
    }
};

// The default look goes with the focus among the window's push buttons, as
// in a dialog: the button Enter presses is the one drawn as the default; with
// the focus on another control none is. The window losing the activation
// leaves the look as it is.
class DefaultFollowsFocus : public QObject {
public:
    explicit DefaultFollowsFocus(QWidget* window) : QObject(window), window_(window) {
        for (QPushButton* button : window->findChildren<QPushButton*>())
            button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A button being destroyed is a QWidget by then and gets its last
        // focus change as one: it is no longer a button to draw.
        auto* button = qobject_cast<QPushButton*>(watched);
        if (button == nullptr) return false;
        if (event->type() == QEvent::FocusIn) {
            for (QPushButton* other : window_->findChildren<QPushButton*>())
                other->setDefault(other == button);
        } else if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                button->setDefault(false);
        }
        return false;
    }

private:
    QWidget* window_;
};

}  // namespace

// Reaches only the buttons that exist at the time of the call, so call it once the window is
// built. The window owns the filter.
void PressButtonsWithEnter(QWidget* window) {
    auto* presses = new EnterPresses(window);
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        button->installEventFilter(presses);
}

void OpenMenuBarByKeyboard(QMenuBar* bar) {
    QWidget* window = bar->window();
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), window);
    QObject::connect(f10, &QShortcut::activated, bar, [bar] { AltOpens::OpenFirstMenu(bar); });
    // Where the style handles Alt itself, a second handler would act on the same key press.
    if (!bar->style()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation, nullptr, bar))
        new AltOpens(bar, window);
}

void OpenContextMenusByKeyboard() {
    static QPointer<ContextMenuKey> installed;
    if (!installed.isNull() || QCoreApplication::instance() == nullptr) return;
    installed = new ContextMenuKey(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(installed);
}

void ShowKeyboardFocusOnOpen(QWidget* window, QPushButton* start) {
    if (start != nullptr) start->setDefault(true);
    new DefaultFollowsFocus(window);
    window->installEventFilter(new FocusShown(window));
    if (window->isVisible()) window->setAttribute(Qt::WA_KeyboardFocusChange);
}

}  // namespace olv
