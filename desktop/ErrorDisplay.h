#pragma once

#include <QString>

namespace olv {

// The application's title: the program file's name without its folder. It
// captions the error boxes and the math library's notices.
QString ApplicationTitle();

// Installs modal message boxes with the error icon as the error display and
// as the math library's notice display.
void InstallMessageBoxes();

}  // namespace olv
