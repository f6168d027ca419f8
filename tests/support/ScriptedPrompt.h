#pragma once

#include <optional>
#include <string>
#include <vector>

namespace olv::test {

// One prompt as the user saw it.
struct PromptCall {
    std::string caption;
    std::string prompt;
    std::string defaultText;
};

// Stands in for the modal prompt while it lives: answers each prompt with the
// next scripted text, or cancels it where the script says Cancel, and records
// what every prompt showed. A prompt beyond the script fails the test and is
// cancelled.
class ScriptedPrompt {
public:
    using Answer = std::optional<std::string>;  // nullopt: Cancel
    static inline const Answer Cancel = std::nullopt;

    explicit ScriptedPrompt(std::vector<Answer> answers);
    ~ScriptedPrompt();
    ScriptedPrompt(const ScriptedPrompt&) = delete;
    ScriptedPrompt& operator=(const ScriptedPrompt&) = delete;

    // Appends answers for a later run.
    void Add(std::vector<Answer> answers);

    const std::vector<PromptCall>& Calls() const { return calls_; }
    std::size_t Unused() const { return answers_.size() - next_; }

private:
    std::string Respond(const std::string& caption, const std::string& prompt,
                        const std::string& defaultText);

    std::vector<Answer> answers_;
    std::size_t next_ = 0;
    std::vector<PromptCall> calls_;
};

}  // namespace olv::test
