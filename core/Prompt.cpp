#include "core/Prompt.h"

#include <deque>
#include <utility>

namespace olv {
namespace {

PromptResponder& Responder() {
    static PromptResponder responder;
    return responder;
}

std::deque<std::string>& Pending() {
    static std::deque<std::string> pending;
    return pending;
}

}  // namespace

void SetPromptResponder(PromptResponder responder) { Responder() = std::move(responder); }

std::string PromptForText(const std::string& caption, const std::string& prompt,
                          const std::string& defaultText) {
    std::deque<std::string>& pending = Pending();
    if (!pending.empty()) {
        std::string answer = std::move(pending.front());
        pending.pop_front();
        return answer;
    }
    if (!Responder()) return defaultText;
    return Responder()(caption, prompt, defaultText);
}

void SetPendingAnswers(std::vector<std::string> answers) {
    Pending().assign(std::make_move_iterator(answers.begin()),
                     std::make_move_iterator(answers.end()));
}

std::size_t PendingAnswerCount() { return Pending().size(); }

void DiscardPendingAnswers() { Pending().clear(); }

}  // namespace olv
