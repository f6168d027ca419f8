#include "core/Prompt.h"

#include <iterator>
#include <utility>

namespace olv {

Prompt::Prompt(PromptResponder responder) : responder_(std::move(responder)) {}

PromptResponder Prompt::SetResponder(PromptResponder responder) {
    std::swap(responder_, responder);
    return responder;
}

std::string Prompt::Ask(const std::string& caption, const std::string& prompt,
                        const std::string& defaultText, const PromptCapacity& capacity) {
    if (!pending_.empty()) {
        std::string answer = std::move(pending_.front());
        pending_.pop_front();
        if (pending_.empty()) {
            ranOut_ = pasted_;
            pasted_ = {};
        }
        return answer;
    }
    const TakenFromPaste ranOut = std::exchange(ranOut_, {});  // this question's alone
    if (!responder_) return defaultText;
    PromptReply reply = responder_({caption, prompt, defaultText, capacity, ranOut});
    Follow(std::move(reply.following));
    return std::move(reply.answer);
}

void Prompt::Follow(PastedAnswers answers) {
    pending_.assign(std::make_move_iterator(answers.following.begin()),
                    std::make_move_iterator(answers.following.end()));
    // The answer returned with them came from the paste as well.
    pasted_ = pending_.empty()
                  ? TakenFromPaste{}
                  : TakenFromPaste{pending_.size() + (answers.answerPasted ? 1 : 0), answers.pairs};
}

void Prompt::Drop() {
    pending_ = {};
    pasted_ = {};
    ranOut_ = {};
}

}  // namespace olv
