#include "tests/support/ScriptedPrompt.h"

#include <gtest/gtest.h>

namespace olv::test {

ScriptedPrompt::ScriptedPrompt(std::vector<Answer> answers)
    : ScriptedPrompt(own_, std::move(answers)) {}

ScriptedPrompt::ScriptedPrompt(Prompt& target, std::vector<Answer> answers)
    : target_(target), answers_(std::move(answers)) {
    replaced_ = target_.SetResponder([this](const PromptQuestion& q) { return Respond(q); });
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

PromptReply ScriptedPrompt::Respond(const PromptQuestion& question) {
    calls_.push_back({question.caption, question.text, question.defaultText});
    if (next_ >= answers_.size()) {
        ADD_FAILURE() << "unscripted prompt \"" << question.text << "\" (default \""
                      << question.defaultText << "\")";
        return {question.defaultText, {}};
    }
    const std::size_t index = next_++;
    PromptReply reply;
    if (const auto paste = pastes_.find(index); paste != pastes_.end())
        reply.following = paste->second;
    const Answer& answer = answers_[index];
    reply.answer = answer ? *answer : question.defaultText;
    return reply;
}

Prompt& WindowPrompt() {
    static Prompt prompt;
    return prompt;
}

}  // namespace olv::test
