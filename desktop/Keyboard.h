#pragma once

class QMenuBar;
class QPushButton;
class QWidget;

namespace olv {

// Enter and Return press the push button of `window` that has the focus, as
// Space does; a dialog's own buttons keep their default-button handling.
void PressButtonsWithEnter(QWidget* window);

// The menu bar opens from the keyboard as desktop menus do: F10 opens its
// first menu, and so does Alt pressed and released alone (where the style
// does not already give Alt that meaning). In the open menu the arrow keys
// move between the items and Enter chooses one.
void OpenMenuBarByKeyboard(QMenuBar* bar);

// Shift+F10 opens the context menu of the control that has the focus, in
// every window of the program, as the Menu key does: the same keyboard
// context-menu event, at the caret of an edit or the middle of another
// control. Installed once, on the application.
void OpenContextMenusByKeyboard();

// Shows where the keyboard is as soon as `window` shows, before any key is
// pressed: the focused control draws its focus frame, and `start` (where
// given, the button that has the focus at first) is drawn as the default
// button, the one Enter presses. From then on the default look goes with the
// focus among the window's push buttons, and with the focus elsewhere no
// button has it. Call after the window's buttons are made.
void ShowKeyboardFocusOnOpen(QWidget* window, QPushButton* start = nullptr);

}  // namespace olv
