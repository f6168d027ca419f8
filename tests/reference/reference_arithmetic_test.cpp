// The reference's arithmetic against the host's own x87 extended, double and
// single arithmetic and against the fault and notice rules.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include "tests/reference/Arithmetic.h"
#include "tests/reference/Text.h"

namespace olvref {
namespace {

// The comparisons below take the host's long double as the expected result, which holds only with
// a 64-bit significand; elsewhere the build stops here.
static_assert(std::numeric_limits<long double>::digits == 64);

Num X(long double v) {
    // Exact: every long double fits the reference's 64-bit numbers.
    Num r;
    mpfr_set_ld(r.get(), v, MPFR_RNDN);
    return r;
}

long double Host(const Num& x) { return mpfr_get_ld(x.get(), MPFR_RNDN); }

// An empty result means that no Fault was thrown. Other exception types pass through and fail the
// test.
std::string FaultOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const Fault& fault) {
        return fault.message;
    }
    return "";
}

// Random extended operands of realistic and extreme sizes.
long double RandomOperand(std::mt19937_64& rng) {
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-60, 60);
    // A double draw fills at most 53 bits. Adding a second draw scaled by 1e-10 reaches the low
    // bits of the 64-bit significand, so the operations below really have to round.
    const long double m = mantissa(rng) + mantissa(rng) * 1e-10L;
    return std::ldexp(m, exponent(rng));
}

TEST(ReferenceArithmetic, OperationsRoundLikeTheHostsExtendedArithmetic) {
    // The fixed seed repeats the same operands on each run with the same library, so a reported
    // mismatch can be reproduced.
    std::mt19937_64 rng(20261218);
    for (int i = 0; i < 20000; ++i) {
        const long double a = RandomOperand(rng), b = RandomOperand(rng);
        ASSERT_EQ(Host(X(a) + X(b)), a + b) << a << " + " << b;
        ASSERT_EQ(Host(X(a) - X(b)), a - b) << a << " - " << b;
        ASSERT_EQ(Host(X(a) * X(b)), a * b) << a << " * " << b;
        ASSERT_EQ(Host(X(a) / X(b)), a / b) << a << " / " << b;
        ASSERT_EQ(Host(ToSingle(X(a))), static_cast<float>(a)) << a;
        ASSERT_EQ(Host(ToDouble(X(a))), static_cast<double>(a)) << a;
    }
}

TEST(ReferenceArithmetic, StoresKeepSubnormalsAndRoundAtTheRangesEnds) {
    std::mt19937_64 rng(7);
    // The values run from 2^-171 to 2^130 and so cross both ends of the single range: below about
    // 2^-150 they store as zero, from about 2^128 on they must fault where the host's cast gives
    // infinity.
    std::uniform_int_distribution<int> exponent(-170, 130);
    std::uniform_real_distribution<double> mantissa(0.5, 1.0);
    for (int i = 0; i < 20000; ++i) {
        const long double v = std::ldexp(static_cast<long double>(mantissa(rng)), exponent(rng));
        if (std::isinf(static_cast<float>(v))) {
            EXPECT_EQ(FaultOf([&] { ToSingle(X(v)); }), kOverflowed) << v;
        } else {
            ASSERT_EQ(Host(ToSingle(X(v))), static_cast<float>(v)) << v;
        }
    }
    const long double tiny = std::ldexp(1.0L, -149);  // the smallest single subnormal
    EXPECT_EQ(Host(ToSingle(X(tiny / 2))), 0.0L);     // a tie goes to the even zero
    // Just above the tie the result must be the smallest subnormal. The factor survives because
    // 1e-15 is well above the long double's spacing at 1.
    EXPECT_EQ(Host(ToSingle(X(tiny / 2 * (1 + 1e-15L)))), tiny);
    EXPECT_EQ(Host(ToSingle(X(tiny * 1.5L))), 2 * tiny);  // a tie between subnormals, to even
    // The value underflows to zero but must keep its sign.
    EXPECT_TRUE(ToSingle(X(-tiny / 4)).IsNegative());
    const long double largest = std::numeric_limits<float>::max();
    // The largest single is 2^128 - 2^104 with a spacing of 2^104. At exactly half a step above,
    // ties-to-even would pick 2^128, which no longer fits, so the tie already overflows while the
    // next long double below it still rounds down.
    const long double halfway = largest + std::ldexp(1.0L, 103);  // half an ulp above
    EXPECT_EQ(Host(ToSingle(X(std::nextafter(halfway, 0.0L)))), largest);
    EXPECT_EQ(FaultOf([&] { ToSingle(X(halfway)); }), kOverflowed);
    EXPECT_EQ(FaultOf([&] { ToDouble(X(1e309L)); }), kOverflowed);
    EXPECT_EQ(Host(ToDouble(X(1e308L))), 1e308);
}

TEST(ReferenceArithmetic, FaultRules) {
    const Num zero, one(1), inf = [] {
        Num r;
        mpfr_set_inf(r.get(), 1);
        return r;
    }();
    const Num nan = Num::NotANumber();
    EXPECT_EQ(FaultOf([&] { (void)(zero / zero); }), kInvalid);
    EXPECT_EQ(FaultOf([&] { (void)(one / zero); }), kDivideByZero);
    EXPECT_EQ(FaultOf([&] { (void)(-one / zero); }), kDivideByZero);
    EXPECT_EQ(FaultOf([&] { (void)(inf - inf); }), kInvalid);
    EXPECT_EQ(FaultOf([&] { (void)(zero * inf); }), kInvalid);
    EXPECT_EQ(FaultOf([&] { (void)(inf / inf); }), kInvalid);
    EXPECT_EQ(FaultOf([&] { (void)(nan < one); }), kInvalid);
    EXPECT_EQ(FaultOf([&] { (void)(one >= nan); }), kInvalid);
    // Even equality faults on a not-a-number, so code has to ask IsNan before comparing. The trend
    // run relies on this to end when its growth rate is not a number.
    EXPECT_EQ(FaultOf([&] { (void)(nan == nan); }), kInvalid);
    EXPECT_EQ(FaultOf([&] { ToSingle(X(3.5e38L)); }), kOverflowed);
    const long double big = std::numeric_limits<long double>::max();
    EXPECT_EQ(FaultOf([&] { (void)(X(big) + X(big)); }), kOverflowed);
    EXPECT_EQ(FaultOf([&] { (void)(X(big) * X(2)); }), kOverflowed);
    // Quiet: not-a-number operands, infinities stored, underflow.
    EXPECT_EQ(FaultOf([&] {
                  // A not-a-number operand takes precedence over the zero divisor, so no division
                  // fault arises. The enclosing FaultOf covers the whole group: one Fault would
                  // skip the remaining checks and show up as a non-empty message.
                  EXPECT_TRUE((nan / zero).IsNan());
                  EXPECT_TRUE((nan + one).IsNan());
                  EXPECT_TRUE((zero * nan).IsNan());
                  EXPECT_TRUE(ToSingle(nan).IsNan());
                  EXPECT_TRUE(ToSingle(inf).IsInf());
                  EXPECT_TRUE((inf / zero).IsInf());
                  EXPECT_TRUE(ToSingle(X(1e-50L)).IsZero());
                  // The true product, 1e-8000, lies far below the extended range and becomes zero
                  // without a fault.
                  EXPECT_TRUE((X(1e-4000L) * X(1e-4000L)).IsZero());
              }),
              "");
}

TEST(ReferenceArithmetic, MathLibraryNotices) {
    std::vector<std::string> notices;
    // Collects the notices of the calls that follow into the vector, in call order. Comparing the
    // whole vector therefore checks the count and sequence as well as the words.
    NoticeScope scope(notices);
    EXPECT_TRUE(Sqrt(Num(-1)).IsNan());
    EXPECT_TRUE(Log10(Num(-2)).IsNan());
    const Num logZero = Ln(Num(0));
    EXPECT_TRUE(logZero.IsInf() && logZero.IsNegative());
    // 0.333333 is not an integer, so a negative base has no real power even though -8 has a cube
    // root.
    EXPECT_TRUE(Pow(Num(-8), Num::DoubleFromDecimal("0.333333")).IsNan());
    EXPECT_TRUE(Pow(Num(0), Num(-1)).IsInf());
    EXPECT_TRUE(Pow(Num(10), Num(400)).IsInf());
    EXPECT_TRUE(Exp(Num(1000)).IsInf());
    EXPECT_EQ(notices,
              (std::vector<std::string>{"sqrt: DOMAIN error", "log10: DOMAIN error",
                                        "log: SING error", "pow: DOMAIN error", "pow: SING error",
                                        "pow: OVERFLOW error", "exp: OVERFLOW error"}));
    // The scope still writes into this vector, so it is emptied to let the final check see just
    // the quiet calls.
    notices.clear();
    // Quiet: not-a-number arguments, integer powers of negatives, underflow.
    EXPECT_TRUE(Sqrt(Num::NotANumber()).IsNan());
    EXPECT_TRUE(Log10(Num::NotANumber()).IsNan());
    EXPECT_TRUE(Pow(Num(10), Num::NotANumber()).IsNan());
    // An odd integer exponent is allowed for a negative base and keeps the sign.
    EXPECT_EQ(Host(Pow(Num(-2), Num(3))), -8.0L);
    EXPECT_EQ(Host(Pow(Num(1), Num::NotANumber())), 1.0L);
    EXPECT_TRUE(Exp(Num(-1000)).IsZero());
    EXPECT_TRUE(Sqrt(-Num(0)).IsZero());
    EXPECT_TRUE(notices.empty());
}

TEST(ReferenceArithmetic, MathLibraryResultsAreTheRoundedTrueValues) {
    // The square root stays extended; the others are doubles.
    EXPECT_EQ(Host(Sqrt(Num(2))), std::sqrt(2.0L));
    // Compared with the double square root, unlike the line above: the same true value is expected
    // at a different precision.
    EXPECT_EQ(Host(Pow(Num(2), Num::DoubleFromDecimal("0.5"))), std::sqrt(2.0));
    EXPECT_EQ(Host(Pow(Num(10), Num(-1))), 0.1);
    EXPECT_EQ(Host(Log10(Num(1000))), 3.0L);
    EXPECT_EQ(Host(Ln(Num(1))), 0.0L);
    EXPECT_EQ(Host(Exp(Num(0))), 1.0L);
    // 1.4^0.5 and the double nearest 0.333333 (not 1/3).
    EXPECT_EQ(Host(Pow(Num::DoubleQuotient(14, 10), Num::DoubleFromDecimal("0.5"))),
              std::sqrt(1.4));
    EXPECT_EQ(Host(Num::DoubleFromDecimal("0.333333")), 0.333333);
    // Host division of two exactly represented integers is correctly rounded, so it gives the
    // nearest double of 1/29.
    EXPECT_EQ(Host(Num::DoubleQuotient(1, 29)), 1.0 / 29.0);
}

TEST(ReferenceArithmetic, PowersNearARoundingTieAreFlagged) {
    // 1.0341066384352642^0.038461538 = 1.0012907516235650671...: 0.4991 ulp
    // above the double below it, where the platform's pow gives the double above.
    EXPECT_TRUE(PowNearDoubleTie(X(0x1.08bb3670a7eccp+0L), X(0x1.3b13b0fba4c06p-5L), 0.02));
    // An ordinary inexact power must stay unflagged, or the mark would say nothing.
    EXPECT_FALSE(PowNearDoubleTie(X(1.4L), X(0.5L), 0.02));
    // 1024 is itself a double, so its distance from a midpoint is as large as it can be.
    EXPECT_FALSE(PowNearDoubleTie(X(2.0L), X(10.0L), 0.02));  // exact
}

}  // namespace
}  // namespace olvref
