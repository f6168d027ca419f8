#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace olv {

// The values of one sample: slots 1 to N hold the entered values in order of
// entry, rounded to single; slot 0 never holds a value.
inline constexpr std::int32_t kSampleCapacity = 499;

struct SampleBuffer {
    std::array<float, 500> value{};
};

// Run right after value number `index` is stored (the regression window asks
// for the matching Y here).
using EntryStep = std::function<void(std::int32_t index)>;

// Asks for values one prompt at a time, with the caller's caption, the prompt
// "введите STOP чтобы закончить ввод" and the index asked for as default,
// until the exact text "STOP" or until kSampleCapacity values are stored.
// Returns N. A text that is neither the stop word nor a number raises the
// conversion error; a number beyond the single range raises the overflow.
std::int32_t EnterValuesUntilStop(const std::string& caption, SampleBuffer& buffer,
                                  const EntryStep& afterEach = {});

}  // namespace olv
