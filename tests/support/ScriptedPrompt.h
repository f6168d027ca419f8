#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Prompt.h"

namespace olv::test {

// One prompt as the user saw it.
struct PromptCall {
    std::string caption;
    std::string prompt;
    std::string defaultText;
};

// The responder of a prompt while it lives: answers each question with the
// next scripted text, or cancels it where the script says Cancel, and records
// what every question showed. A question beyond the script fails the test and
// is cancelled. It answers a prompt of its own, or the one given (a window
// set's), whose responder it puts back at its end.
class ScriptedPrompt {
public:
    using Answer = std::optional<std::string>;  // nullopt: Cancel
    static inline const Answer Cancel = std::nullopt;

    explicit ScriptedPrompt(std::vector<Answer> answers);
    ScriptedPrompt(Prompt& target, std::vector<Answer> answers);
    ~ScriptedPrompt();

    // The prompt it answers.
    Prompt& Target() { return target_; }
    operator Prompt&() { return target_; }
    ScriptedPrompt(const ScriptedPrompt&) = delete;
    ScriptedPrompt& operator=(const ScriptedPrompt&) = delete;

    // Appends answers for a later run.
    void Add(std::vector<Answer> answers);
    // Appends a paste accepted with "OK": its first cell answers, the others
    // are handed to the prompt for the questions that follow.
    void Paste(std::vector<std::string> cells, bool pairs = false);

    const std::vector<PromptCall>& Calls() const { return calls_; }
    std::size_t Unused() const { return answers_.size() - next_; }

private:
    PromptReply Respond(const PromptQuestion& question);

    Prompt own_;
    Prompt& target_;
    PromptResponder replaced_;
    std::vector<Answer> answers_;
    std::size_t next_ = 0;
    std::map<std::size_t, PastedAnswers> pastes_;  // by the answer they follow
    std::vector<PromptCall> calls_;
};

// The prompt the windows a test program makes on their own ask through, the
// way a window set hands its windows one.
Prompt& WindowPrompt();

}  // namespace olv::test
