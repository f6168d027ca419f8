#pragma once

#include <QString>
#include <functional>

namespace olv {

// Runs an event handler the way the message loop of the program does: an
// olv::Exception (or any other error) ends the handler where it arises and
// goes to the error display (Notices.h); nothing escapes into Qt.
void RunGuarded(const std::function<void()>& handler);

// The application's title: the program file's name without its folder. It
// captions the error boxes and the math library's notices.
QString ApplicationTitle();

// Installs modal message boxes with the error icon as the error display and
// as the math library's notice display.
void InstallMessageBoxes();

}  // namespace olv
