#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>

#include "core/Exception.h"
#include "core/FloatFaults.h"
#include "tests/support/Faults.h"

namespace olv {
namespace {

constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr long double kNan = std::numeric_limits<long double>::quiet_NaN();

using test::FaultOf;

struct FaultCase {
    const char* name;
    std::function<void()> operation;
    const char* fault;  // "" for none
};

TEST(FloatFaults, EachOperationRaisesItsFaultAtItsPoint) {
    const FaultCase cases[] = {
        {"0/0", [] { Ext(0) / Ext(0); }, kInvalidOperation},
        {"inf-inf", [] { Ext(kInf) - Ext(kInf); }, kInvalidOperation},
        {"inf+(-inf)", [] { Ext(kInf) + Ext(-kInf); }, kInvalidOperation},
        {"0*inf", [] { Ext(0) * Ext(kInf); }, kInvalidOperation},
        {"inf/inf", [] { Ext(kInf) / Ext(-kInf); }, kInvalidOperation},
        {"nan<1", [] { (void)(Ext(kNan) < Ext(1)); }, kInvalidOperation},
        {"1>=nan", [] { (void)(Ext(1) >= Ext(kNan)); }, kInvalidOperation},
        {"nan==nan", [] { (void)(Ext(kNan) == Ext(kNan)); }, kInvalidOperation},
        {"1/0", [] { Ext(1) / Ext(0); }, kDivisionByZero},
        {"-3/-0", [] { Ext(-3) / Ext(-0.0L); }, kDivisionByZero},
        {"single(3.5e38)", [] { Single(Ext(3.5e38L)); }, kOverflow},
        {"single(-1e39)", [] { Single(Ext(-1e39L)); }, kOverflow},
        {"double(1e309)", [] { Double(Ext(1e309L)); }, kOverflow},
        {"extended product beyond range", [] { Ext(1e4000L) * Ext(1e4000L); }, kOverflow},
        // Quiet cases: infinities and not-a-numbers that already exist pass on.
        {"nan+1", [] { Ext(kNan) + Ext(1); }, ""},
        {"nan/0", [] { Ext(kNan) / Ext(0); }, ""},
        {"inf/0", [] { Ext(kInf) / Ext(0); }, ""},
        {"single(inf)", [] { Single(Ext(kInf)); }, ""},
        {"single(nan)", [] { Single(Ext(kNan)); }, ""},
        {"single(FLT_MAX)", [] { Single(Ext(FLT_MAX)); }, ""},
        // Underflow and subnormals pass silently.
        {"single(1e-40)", [] { Single(Ext(1e-40L)); }, ""},
        {"single(1e-50)", [] { Single(Ext(1e-50L)); }, ""},
        {"double(1e-320)", [] { Double(Ext(1e-320L)); }, ""},
        {"tiny product", [] { Ext(1e-4000L) * Ext(1e-4000L); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FaultOf(c.operation), c.fault);
    }
}

TEST(FloatFaults, StoresRoundOnceToNearest) {
    // 0.1 in extended rounds once to the single nearest 0.1.
    EXPECT_EQ(Single(Ext(1) / Ext(10)), 0.1f);
    // Halfway between two singles rounds to even.
    const long double half = 1.0L + std::ldexp(1.0L, -24);
    EXPECT_EQ(Single(Ext(half)), 1.0f);
    // The largest single plus less than half an ulp (2^104) still stores as
    // FLT_MAX; the exact half rounds to even, which is beyond the range.
    EXPECT_EQ(Single(Ext(FLT_MAX) + Ext(std::ldexp(1.0L, 102))), FLT_MAX);
    EXPECT_EQ(FaultOf([] { Single(Ext(FLT_MAX) + Ext(std::ldexp(1.0L, 103))); }), kOverflow);
    EXPECT_EQ(std::signbit(Single(Ext(-1e-50L))), true);
}

TEST(FloatFaults, ArithmeticStaysExtendedBetweenStores) {
    // (1 + 2^-40) - 1 is exact in extended, lost in double.
    const Ext x = Ext(1) + Ext(std::ldexp(1.0L, -40));
    EXPECT_EQ((x - Ext(1)).value(), std::ldexp(1.0L, -40));
    EXPECT_TRUE(Ext(2) > Ext(1));
    EXPECT_TRUE(Ext(1) <= Ext(1));
    EXPECT_FALSE(Ext(1) != Ext(1));
}

}  // namespace
}  // namespace olv
