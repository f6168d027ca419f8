#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Exception.h"
#include "stats/TrendFit.h"
#include "tests/support/Faults.h"

namespace olv {
namespace {

using test::FaultOf;

// Worked by hand. 2, 4, 6: the sums 6, 12, 28, 14 give b = (28 - 24) /
// (14 - 12) = 2 and a = (12 - 12) / 3 = 0, every step exact.
TEST(TrendFitTest, ExactLine) {
    const TrendLine line = FitTrendLine(3, {2, 4, 6});
    EXPECT_EQ((std::vector<float>{line.sx, line.sy, line.sxy, line.sxx}),
              (std::vector<float>{6, 12, 28, 14}));
    EXPECT_EQ(line.b, 2.0f);
    EXPECT_EQ(line.a, 0.0f);
    EXPECT_EQ(line.trend, (std::vector<float>{2, 4, 6}));
    EXPECT_EQ(line.deviation, (std::vector<float>{0, 0, 0}));
}

// Worked by hand, every rounding to single written out. 3, 1, 4, 1, 5 over
// x = 1..5: sx = 15, sy = 14, sxy = 46, sxx = 55, so b = 4/10, stored as the
// single 0.4000000059604644775390625; a = (14 - 15 b) / 5 =
// 1.5999999821186065673828125 exactly, nearest single
// 1.60000002384185791015625. The trend values i*b + a round to the nearest
// single: 2.0000000298... to 2, 2.4000000357... to 2.400000095367431640625,
// 2.8000000417... to 2.7999999523162841796875, 3.2000000476837158203125
// exactly, 3.6000000536... to 3.6000001430511474609375 (not the single
// nearest 3.6); the deviations 3 - 2, 1 - 2.4000000953..., ... are exact.
TEST(TrendFitTest, RoundedLine) {
    const TrendLine line = FitTrendLine(5, {3, 1, 4, 1, 5});
    EXPECT_EQ((std::vector<float>{line.sx, line.sy, line.sxy, line.sxx}),
              (std::vector<float>{15, 14, 46, 55}));
    EXPECT_EQ(line.b, 0.4000000059604644775390625f);
    EXPECT_EQ(line.a, 1.60000002384185791015625f);
    EXPECT_EQ(line.trend,
              (std::vector<float>{2.0f, 2.400000095367431640625f, 2.7999999523162841796875f,
                                  3.2000000476837158203125f, 3.6000001430511474609375f}));
    EXPECT_EQ(line.deviation,
              (std::vector<float>{1.0f, -1.400000095367431640625f, 1.2000000476837158203125f,
                                  -2.2000000476837158203125f, 1.3999998569488525390625f}));

    // k = (3.6000001430511474609375 / 2) ^ 0.25 = 1.15829219679486792...,
    // the double 1.1582921967948678; p = single(100 k - 100).
    const TrendGrowth growth = GrowthOf(line, 5);
    EXPECT_EQ(growth.k, 1.1582921967948678);
    EXPECT_EQ(growth.p, 15.829219818115234375f);
}

// 1, 1, 1, 2: b = (14 - 12.5) / (30 - 25) = 0.3, stored as the single
// 0.300000011920928955078125; a comes from the stored b: (5 - 10 b) / 4 =
// 0.4999999701976776123046875 (0.5 - 2^-25), where the exact slope gives 0.5.
TEST(TrendFitTest, InterceptFromTheStoredSlope) {
    const TrendLine line = FitTrendLine(4, {1, 1, 1, 2});
    EXPECT_EQ(line.b, 0.300000011920928955078125f);
    EXPECT_EQ(line.a, 0.4999999701976776123046875f);
}

TEST(TrendFitTest, FaultsOfTheFit) {
    // One year: b = 0/0.
    EXPECT_EQ(FaultOf([] { FitTrendLine(1, {5}); }), "Invalid floating point operation");
    // 0, 1, 2: the trend starts at 0, and the growth ratio divides by it.
    const TrendLine line = FitTrendLine(3, {0, 1, 2});
    ASSERT_EQ(line.trend, (std::vector<float>{0, 1, 2}));
    EXPECT_EQ(FaultOf([&] { GrowthOf(line, 3); }), "Floating point division by zero");
}

// The tabled exponents (the doubles nearest the decimals of the table, most
// cut short, not 1/(n - 1)); past 30 years the double nearest 1/(n - 1).
TEST(TrendFitTest, GrowthExponents) {
    const struct {
        std::int32_t n;
        double exponent;
    } cases[] = {
        {2, 1},           {3, 0.5},         {4, 0.333333},     {7, 0.166666},    {8, 0.1428},
        {10, 0.11111},    {12, 0.0909},     {13, 0.0833333},   {19, 0.0555555},  {21, 0.05},
        {22, 0.04762},    {25, 0.04166666}, {27, 0.038461538}, {30, 0.03448275}, {31, 1.0 / 30.0},
        {50, 1.0 / 49.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(GrowthExponent(c.n), c.exponent);
    }
}

// Each class holds the sizes above the previous limit up to its own: 1, 2, 3,
// 5; the sign does not count. Rising is p >= 0, negative zero included.
TEST(TrendFitTest, StrengthClassesAndDirection) {
    const struct {
        float p;
        TrendStrengthClass strength;
        bool rising;
    } cases[] = {
        {0.0f, TrendStrengthClass::Stable, true},        {-0.0f, TrendStrengthClass::Stable, true},
        {1.0f, TrendStrengthClass::Stable, true},        {-1.0f, TrendStrengthClass::Stable, false},
        {1.00000012f, TrendStrengthClass::Weak, true},   {2.0f, TrendStrengthClass::Weak, true},
        {-2.5f, TrendStrengthClass::Moderate, false},    {3.0f, TrendStrengthClass::Moderate, true},
        {3.00000024f, TrendStrengthClass::Marked, true}, {5.0f, TrendStrengthClass::Marked, true},
        {-5.0000005f, TrendStrengthClass::Sharp, false}, {250.0f, TrendStrengthClass::Sharp, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.p);
        EXPECT_EQ(StrengthClassOf(c.p), c.strength);
        EXPECT_EQ(IsRising(c.p), c.rising);
    }
    EXPECT_EQ(FaultOf([] { IsRising(__builtin_nanf("")); }), "Invalid floating point operation");
}

}  // namespace
}  // namespace olv
