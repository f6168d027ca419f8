/*
 * Answers a Prompt from a list without showing a dialog. The constructor swaps in a responder that
 * calls Respond, which records the question, takes the answer at next_ and passes on any paste
 * stored under the same index. The destructor puts the former responder back, as the installed one
 * captures this.
 */
#include "tests/support/ScriptedPrompt.h"

#include <gtest/gtest.h>

namespace olv::test {

ScriptedPrompt::ScriptedPrompt(std::vector<Answer> answers)
    : ScriptedPrompt(own_, std::move(answers)) {}

ScriptedPrompt::ScriptedPrompt(Prompt& target, std::vector<Answer> answers)
    : target_(target), answers_(std::move(answers)) {
    replaced_ = target_.SetResponder([this](const std::string& c, const std::string& p,
                                            const std::string& d) { return Respond(c, p, d); });
}

ScriptedPrompt::~ScriptedPrompt() { target_.SetResponder(std::move(replaced_)); }

void ScriptedPrompt::Add(std::vector<Answer> answers) {
    answers_.insert(answers_.end(), answers.begin(), answers.end());
}

// Paste({"1", "2", "3"}) answers one question with "1" and keeps {"2", "3"} for Follow. An empty
// paste adds no answer.
void ScriptedPrompt::Paste(std::vector<std::string> cells, bool pairs) {
    if (cells.empty()) return;
    answers_.push_back(cells.front());
    pastes_[answers_.size() - 1] = {std::vector<std::string>(cells.begin() + 1, cells.end()),
                                    pairs};
}

std::string ScriptedPrompt::Respond(const std::string& caption, const std::string& prompt,
                                    const std::string& defaultText) {
    calls_.push_back({caption, prompt, defaultText});
    // Cancelling is expressed by returning the default text, here and for a nullopt answer below.
    if (next_ >= answers_.size()) {
        ADD_FAILURE() << "unscripted prompt \"" << prompt << "\" (default \"" << defaultText
                      << "\")";
        return defaultText;
    }
    const std::size_t index = next_++;
    if (const auto paste = pastes_.find(index); paste != pastes_.end())
        target_.Follow(paste->second);
    const Answer& answer = answers_[index];
    return answer ? *answer : defaultText;
}

Prompt& WindowPrompt() {
    static Prompt prompt;
    return prompt;
}

}  // namespace olv::test
