#pragma once

#include <string>
#include <vector>

#include "tests/support/ScriptedPrompt.h"

namespace olv::test {

// The answers of a regression run of 25 age/pressure pairs, then STOP: each
// run's moments are blocks taller than their memos.
inline std::vector<ScriptedPrompt::Answer> AgePressurePairs() {
    std::vector<ScriptedPrompt::Answer> answers;
    for (int i = 0; i < 25; ++i) {
        answers.push_back(std::to_string(30 + 2 * i));
        answers.push_back(std::to_string(118 + (i * 7) % 23));
    }
    answers.push_back("STOP");
    return answers;
}

}  // namespace olv::test
