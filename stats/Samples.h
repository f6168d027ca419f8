#pragma once

#include <array>
#include <cstdint>

namespace olv {

// The values of one sample: slots 1 to N hold the entered values in order of
// entry, rounded to single; slot 0 never holds a value.
inline constexpr std::int32_t kSampleCapacity = 499;

struct SampleBuffer {
    std::array<float, 500> value{};
};

// The pairs of one regression run: X and Y values under the same index 1..n.
struct PairedSample {
    std::int32_t n = 0;
    SampleBuffer x;
    SampleBuffer y;
};

}  // namespace olv
