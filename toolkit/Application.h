#pragma once

class QApplication;

namespace olv {

// Gives every window the window font (toolkit/WindowFont.h), whatever the
// desktop's default font is.
void ApplyWindowFont(QApplication& app);

// Everything the program sets up on its application object before the
// windows are created: the window font, the decimal separator of the system
// locale, the prompt dialog, the message boxes and the hint tracker.
void SetUpApplication(QApplication& app);

}  // namespace olv

class QWidget;

namespace olv {

// Window sizes are designed as outer sizes, frame included: the client area is
// 8 pixels narrower and 27 pixels lower (plus a menu bar, if the window has one).
inline constexpr int kFrameWidth = 8;
inline constexpr int kFrameHeight = 27;
void SetOuterSize(QWidget* window, int outerWidth, int outerHeight);

// Centres a window on its screen the first time it is shown; afterwards it
// stays where the user leaves it.
void CentreOnFirstShow(QWidget* window);

}  // namespace olv
