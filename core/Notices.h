#pragma once

#include <functional>
#include <string>

namespace olv {

// Where a message for the user goes. The window layer installs message boxes;
// tests install recorders. While no handler is installed, messages go to the
// fallback.
using MessageHandler = std::function<void(const std::string& text)>;

// Receives the messages of both kinds while no handler of theirs is
// installed, set once by a program that must never show a box (the GUI test
// programs fail the test that raised it). Until it is set, such messages go
// to the standard error stream.
void SetUnhandledMessageFallback(MessageHandler fallback);

// The math library's own notices ("sqrt: DOMAIN error"): shown, then the
// computation goes on.
void SetMathNoticeHandler(MessageHandler handler);
void ShowMathNotice(const std::string& text);

// The error display: the message of an error that ended an event handler.
void SetErrorDisplay(MessageHandler handler);
void ShowError(const std::string& message);

// The text the error display shows for a message: a "." is appended when the
// last character sorts after ".".
std::string ErrorBoxText(const std::string& message);

}  // namespace olv
