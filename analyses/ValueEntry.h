#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/Prompt.h"
#include "stats/Samples.h"

namespace olv {

// Run right after value number `index` is stored (the paired entry asks for
// the matching Y here).
using EntryStep = std::function<void(std::int32_t index)>;

// Asks through `prompt` for values one question at a time, with the caller's
// caption, the prompt "введите STOP чтобы закончить ввод" and the index asked
// for as default, until the exact text "STOP" or until kSampleCapacity values
// are stored, telling the prompt with each question what the entry can still
// take. The entry is one run of the prompt (Prompt::Run): pasted answers left
// at its end, or when an error leaves it, are dropped. Returns N. A text that
// is neither the stop word nor a number raises the conversion error; a number
// beyond the single range raises the overflow.
std::int32_t EnterValuesUntilStop(Prompt& prompt, const std::string& caption, SampleBuffer& buffer,
                                  const EntryStep& afterEach = {});

// The paired entry: X prompts until "STOP" or 499 pairs, each X followed at
// once by the prompt for its Y (no stop word there). Conversion errors and
// values beyond the single range end it before anything is written.
PairedSample EnterPairedSample(Prompt& prompt);

}  // namespace olv
