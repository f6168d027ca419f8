#pragma once

#include <functional>
#include <string>

namespace olv {

// Answers one prompt: the text after "OK", the default after "Cancel", Esc or
// closing. The window layer installs the modal dialog; tests install scripts.
using PromptResponder = std::function<std::string(
    const std::string& caption, const std::string& prompt, const std::string& defaultText)>;

void SetPromptResponder(PromptResponder responder);

// The modal one-line prompt every analysis reads its input through. Without an
// installed responder every prompt is cancelled, returning the default.
std::string PromptForText(const std::string& caption, const std::string& prompt,
                          const std::string& defaultText);

// The longest text the prompt's edit holds, in characters.
inline constexpr int kPromptMaxLength = 255;

}  // namespace olv
