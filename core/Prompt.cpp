#include "core/Prompt.h"

#include <utility>

namespace olv {
namespace {

PromptResponder& Responder() {
    static PromptResponder responder;
    return responder;
}

}  // namespace

void SetPromptResponder(PromptResponder responder) { Responder() = std::move(responder); }

std::string PromptForText(const std::string& caption, const std::string& prompt,
                          const std::string& defaultText) {
    if (!Responder()) return defaultText;
    return Responder()(caption, prompt, defaultText);
}

}  // namespace olv
