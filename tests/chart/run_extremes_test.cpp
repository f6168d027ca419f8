#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "chart/RunExtremes.h"

namespace olv {
namespace {

TEST(RunExtremes, EveryRunHasTheExtremesOfItsValues) {
    RunExtremes runs;
    std::vector<double> values;
    std::uint64_t state = 20261218;
    auto brute = [&](int from, int to) {
        const auto [lo, hi] = std::minmax_element(values.begin() + from, values.begin() + to);
        return std::make_pair(*lo, *hi);
    };
    const int bounds[] = {0, 1, 2, 15, 16, 17, 255, 256, 257, 300, 4095, 4096, 4097, 4352, 5000};
    for (int n = 1; n <= 5000; ++n) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const double value = static_cast<double>(state >> 40) - 8e6;
        values.push_back(value);
        runs.Append(value);
        // Runs ending at a block still being filled, and at the last value.
        if (n % 97 == 0 || n == 16 || n == 17 || n == 256 || n == 4097)
            for (int from : bounds)
                if (from < n) {
                    SCOPED_TRACE(testing::Message() << "values " << from << ".." << n - 1);
                    EXPECT_EQ(runs.Over(from, n), brute(from, n));
                }
    }
    for (int from : bounds)
        for (int to : bounds)
            if (from < to) {
                SCOPED_TRACE(testing::Message() << "values " << from << ".." << to - 1);
                EXPECT_EQ(runs.Over(from, to), brute(from, to));
            }
    EXPECT_EQ(runs.Count(), 5000);
    EXPECT_EQ(runs.Value(4096), values[4096]);
}

}  // namespace
}  // namespace olv
