#pragma once

#include <QString>

#include <functional>

namespace olv {

// The application's title: the program file's name without its folder. It
// captions the error boxes and the math library's notices.
QString ApplicationTitle();

// Installs modal message boxes with the error icon as the error display and
// as the math library's notice display. A box is never taller than its
// screen: a text too long for it is shortened as ShortenedToFit does, and
// control characters are shown as VisibleControls shows them, to the eye and
// to assistive technology alike.
void InstallMessageBoxes();

// The text with each control character but the line feed and the tab shown
// as its picture (a NUL as "␀", U+2400).
QString VisibleControls(const QString& text);

// The text as it is when it fits; otherwise its start and its end, the same
// number of lines of each (of characters, for a text of fewer than three
// lines), as many as fit, joined by a line "…".
QString ShortenedToFit(const QString& text, const std::function<bool(const QString&)>& fits);

}  // namespace olv
