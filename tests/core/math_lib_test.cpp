/*
 * Checks the results of the math functions together with the notices they give for domain,
 * singularity and overflow errors. A table pairs a deferred call with its expected value and
 * notice, and a fresh recorder collects what the call reports. Not-a-number arguments and
 * underflow are expected to stay quiet. A separate test checks that the square root keeps extended
 * precision.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "core/MathLib.h"
#include "tests/support/Recorders.h"

namespace olv {
namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

struct MathCase {
    const char* name;
    std::function<long double()> call;
    long double expected;  // compared exactly; NaN means "is NaN"
    const char* notice;    // "" for none
};

// Overflow is judged by the range of a double although results are long double: 10^400 would fit
// the extended format, yet Pow must return infinity with a notice.
TEST(MathLib, NoticesAndResults) {
    const MathCase cases[] = {
        {"sqrt(2.25)", [] { return Sqrt(2.25); }, 1.5L, ""},
        {"sqrt(-1)", [] { return Sqrt(-1); }, kNan, "sqrt: DOMAIN error"},
        {"sqrt(-0)", [] { return Sqrt(-0.0); }, 0.0L, ""},
        {"sqrt(nan)", [] { return Sqrt(kNan); }, kNan, ""},
        {"pow(2,10)", [] { return Pow(2, 10); }, 1024.0L, ""},
        {"pow(-8,3)", [] { return Pow(-8, 3); }, -512.0L, ""},
        {"pow(-2,0.5)", [] { return Pow(-2, 0.5); }, kNan, "pow: DOMAIN error"},
        {"pow(0,-1)", [] { return Pow(0, -1); }, HUGE_VAL, "pow: SING error"},
        {"pow(10,400)", [] { return Pow(10, 400); }, HUGE_VAL, "pow: OVERFLOW error"},
        {"pow(10,-400)", [] { return Pow(10, -400); }, 0.0L, ""},
        {"pow(nan,1)", [] { return Pow(kNan, 1); }, kNan, ""},
        {"exp(0)", [] { return Exp(0); }, 1.0L, ""},
        {"exp(1000)", [] { return Exp(1000); }, HUGE_VAL, "exp: OVERFLOW error"},
        {"exp(-1000)", [] { return Exp(-1000); }, 0.0L, ""},
        {"log(1)", [] { return Ln(1); }, 0.0L, ""},
        {"log(-1)", [] { return Ln(-1); }, kNan, "log: DOMAIN error"},
        {"log(0)", [] { return Ln(0); }, -HUGE_VAL, "log: SING error"},
        {"log10(1000)", [] { return Log10(1000); }, 3.0L, ""},
        {"log10(-5)", [] { return Log10(-5); }, kNan, "log10: DOMAIN error"},
        {"log10(0)", [] { return Log10(0); }, -HUGE_VAL, "log10: SING error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Created before the call so that it catches the notice, and anew for each case so that
        // earlier notices do not count.
        test::NoticeRecorder recorder;
        const long double result = c.call();
        // A not-a-number is unequal even to itself, so it needs its own check.
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(result));
        else
            EXPECT_EQ(result, c.expected);
        if (*c.notice)
            EXPECT_EQ(recorder.notices, std::vector<std::string>{c.notice});
        else
            EXPECT_TRUE(recorder.notices.empty());
    }
}

TEST(MathLib, SquareRootIsExtended) {
    // The root of 2 keeps the extended digits a double would lose.
    const long double root = Sqrt(2.0);
    // Widening the double root adds no digits, so equality here would mean the result had passed
    // through a double.
    EXPECT_NE(root, static_cast<long double>(std::sqrt(2.0)));
    EXPECT_EQ(root, std::sqrt(2.0L));
}

}  // namespace
}  // namespace olv
