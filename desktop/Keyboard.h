#pragma once

class QMenuBar;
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

}  // namespace olv
