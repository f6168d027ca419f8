#pragma once

#include <functional>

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

// Runs `work` once, when the window is about to be shown for the first time:
// what a hidden window needs only on screen waits until then.
void OnFirstShow(QWidget* window, std::function<void()> work);

// Runs `work` once, `delayMs` milliseconds after the window's first paint:
// what can wait until the window is on screen and the user is reading it.
void AfterFirstPaint(QWidget* window, int delayMs, std::function<void()> work);

// Shows a window without a modal loop, or brings it to the front if it is
// already shown.
void ShowInFront(QWidget* window);

}  // namespace olv
