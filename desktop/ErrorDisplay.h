#pragma once

#include <QString>

namespace olv {

// The application's title: the program file's name without its folder. It
// captions the error boxes and the math library's notices.
QString ApplicationTitle();

// Installs modal message boxes with the error icon as the error display and
// as the math library's notice display. A box is never taller than its
// screen: of a text too tall for it, the box shows as many of its first and
// of its last lines as fit, equally many of each, joined by a line "…" (of a
// text of fewer than three lines, its first and last characters). The
// characters that would act on the text rather than show in it are written
// out as escapes (WithVisibleEscapes: a NUL as "\0", ESC as "\x1b", U+202E as
// "\u202e"), the same to the eye and to assistive technology. A line feed
// breaks the line.
void InstallMessageBoxes();

}  // namespace olv
