#include "tests/support/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include "core/Prompt.h"

namespace olv::test {

ScriptedPrompt::ScriptedPrompt(std::vector<Answer> answers) : answers_(std::move(answers)) {
    SetPromptResponder([this](const std::string& c, const std::string& p, const std::string& d) {
        return Respond(c, p, d);
    });
}

ScriptedPrompt::~ScriptedPrompt() { SetPromptResponder(nullptr); }

void ScriptedPrompt::Add(std::vector<Answer> answers) {
    answers_.insert(answers_.end(), answers.begin(), answers.end());
}

std::string ScriptedPrompt::Respond(const std::string& caption, const std::string& prompt,
                                    const std::string& defaultText) {
    calls_.push_back({caption, prompt, defaultText});
    if (next_ >= answers_.size()) {
        ADD_FAILURE() << "unscripted prompt \"" << prompt << "\" (default \"" << defaultText
                      << "\")";
        return defaultText;
    }
    const Answer& answer = answers_[next_++];
    return answer ? *answer : defaultText;
}

}  // namespace olv::test
