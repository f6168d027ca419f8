#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace olv {

// Answers one prompt: the text after "OK", the default after "Cancel", Esc or
// closing. The window layer installs the modal dialog; tests install scripts.
using PromptResponder = std::function<std::string(
    const std::string& caption, const std::string& prompt, const std::string& defaultText)>;

void SetPromptResponder(PromptResponder responder);

// The modal one-line prompt every analysis reads its input through. A pending
// answer (below) answers it first, without asking; otherwise the installed
// responder does. Without a responder every prompt is cancelled, returning
// the default.
std::string PromptForText(const std::string& caption, const std::string& prompt,
                          const std::string& defaultText);

// The longest text the prompt's edit holds, in characters.
inline constexpr int kPromptMaxLength = 255;

// Pending answers: texts that answer the following prompts of the current run
// in turn, each exactly as if typed and accepted (the cells of a list pasted
// into the prompt). Setting them replaces any that are left. They belong to
// one run: the end of a value entry and the end of the click handler discard
// what is left, so none ever answers a later run.
void SetPendingAnswers(std::vector<std::string> answers);
std::size_t PendingAnswerCount();
void DiscardPendingAnswers();

}  // namespace olv
