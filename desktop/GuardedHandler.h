#pragma once

#include <functional>

namespace olv {

// Runs an event handler the way the message loop of the program does: an
// olv::Exception (or any other error) ends the handler where it arises and
// goes to the error display (core/Notices.h); nothing escapes into Qt.
void RunGuarded(const std::function<void()>& handler);

}  // namespace olv
