#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/soak/Plans.h"
#include "tests/support/ScriptedPrompt.h"

class QPushButton;

namespace olv::soak {

// What one click on an analysis window's button asked and showed.
struct WindowRun {
    std::vector<test::PromptCall> prompts;
    std::vector<std::string> returned;  // what each prompt gave the program
    std::vector<std::string> errors;    // scripted: what the error display showed
    std::vector<std::string> notices;   // scripted: the math library's notices
    std::vector<std::string> boxes;     // through the dialogs: every message box, in order
    std::vector<std::string> strays;    // modal windows nobody expected
};

// Clicks the button with a responder of the window's `prompt` that answers each prompt from the
// answers (Cancel gives the default; beyond them, "STOP"), and recorders for
// the error display and the notices.
WindowRun ClickScripted(Prompt& prompt, QPushButton* button, const std::vector<Answer>& answers);

// Clicks the button with the real prompt dialog and message boxes installed,
// a DialogUser answering them; `ways` varies how it confirms and cancels.
WindowRun ClickThroughDialogs(Prompt& prompt, QPushButton* button,
                              const std::vector<Answer>& answers, std::uint64_t ways);

}  // namespace olv::soak
