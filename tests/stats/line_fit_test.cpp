/*
 * Builds running sums from pairs of floats and checks the line fitted from them: the correlation
 * r, the slope a and the intercept b. Pairs enter one at a time through AddPair, FitCorrelation
 * then sets r, and FitCoefficients sets a and b in the same LineFit. The sums hold raw totals
 * beside totals of differences from the first pair, and these can also be handed on to the sample
 * moments code. Expected results are exact texts, fault messages, hand-worked sums or a double
 * precision fit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/Conversions.h"
#include "core/Exception.h"
#include "stats/LineFit.h"
#include "tests/support/Faults.h"
#include "tests/support/Recorders.h"

namespace olv {
namespace {

// The length of u drives the loop, so v must be at least as long. Order matters, because the first
// pair becomes the origin of the shifted sums. Empty input adds nothing.
PairSums SumsOf(const std::vector<float>& u, const std::vector<float>& v) {
    PairSums sums;
    for (std::size_t i = 0; i < u.size(); ++i) AddPair(sums, u[i], v[i]);
    return sums;
}

using test::FaultOf;

// The expected results are texts, so a row pins the digits of the stored value rather than a
// tolerance around it.
struct KernelCase {
    const char* name;
    std::vector<float> u, v;
    const char* r;
    const char* a;
    const char* b;
};

// Single literals are what the entry stores for the typed decimals.
const KernelCase kKernelCases[] = {
    {"exact line", {1, 2, 3}, {2, 4, 6}, "1", "2", "0"},
    {"x equals y", {1, 2, 3}, {1, 2, 3}, "1", "1", "0"},
    {"exact sums, R rounded before the division",
     {1, 2, 3, 4, 5},
     {2, 4, 5, 4, 5},
     "0.774596631526947",
     "0.600000023841858",
     "2.20000004768372"},
    {"halves",
     {0.5f, 1.5f, 2.5f, 3.5f},
     {7, 5, 4, 1},
     "-0.981155812740326",
     "-1.89999997615814",
     "8.05000019073486"},
    {"tenths, proportional",
     {0.1f, 0.2f, 0.3f, 0.4f},
     {0.3f, 0.6f, 0.9f, 1.2f},
     "0.99999988079071",
     "2.99999952316284",
     "1.19209289550781E-7"},
    {"decimal fractions, proportional",
     {1.5f, 2.5f, 3.5f},
     {10.1f, 20.2f, 30.3f},
     "1.00000011920929",
     "10.1000003814697",
     "-5.05000162124634"},
};

TEST(LineFit, PrintsTheDigitsOfItsRoundingPoints) {
    for (const KernelCase& c : kKernelCases) {
        SCOPED_TRACE(c.name);
        const PairSums sums = SumsOf(c.u, c.v);
        const auto n = static_cast<std::int32_t>(c.u.size());
        LineFit fit;
        FitCorrelation(sums, n, fit);
        EXPECT_EQ(NumberToText(fit.r), c.r);
        FitCoefficients(sums, n, fit);
        // In the third row the deviation sums are 6 for uv and 10 for uu, so the slope is 0.6. The
        // single nearest to it prints as 0.600000023841858.
        EXPECT_EQ(NumberToText(fit.a), c.a);
        EXPECT_EQ(NumberToText(fit.b), c.b);
    }
}

// No expected result is stored, since the rows share one outcome.
struct DegenerateCase {
    const char* name;
    std::vector<float> u, v;
};

// Each ends in the first stage with 0/0 (R = 0 and Cuv = 0), so no "r=" line
// can follow; values without an exact binary form shift to exact zeros too.
const DegenerateCase kDegenerateCases[] = {
    {"no pairs", {}, {}},
    {"one pair of whole numbers", {1}, {2}},
    {"one pair of decimals", {1.1f}, {2.3f}},
    {"all u the same whole number", {1, 1, 1}, {1, 2, 3}},
    {"all v the same whole number", {1, 2, 3}, {5, 5, 5}},
    {"all u the same decimal", {1.1f, 1.1f, 1.1f}, {1, 2, 3}},
};

TEST(LineFit, DegenerateDataEndsBeforeTheCorrelationIsKnown) {
    for (const DegenerateCase& c : kDegenerateCases) {
        SCOPED_TRACE(c.name);
        test::NoticeRecorder notices;
        const PairSums sums = SumsOf(c.u, c.v);
        LineFit fit;
        // A correlation cannot be 42, so finding it unchanged afterwards shows that the fault came
        // before r was stored.
        fit.r = 42;
        const auto n = static_cast<std::int32_t>(c.u.size());
        EXPECT_EQ(FaultOf([&] { FitCorrelation(sums, n, fit); }),
                  "Invalid floating point operation");
        EXPECT_EQ(fit.r, 42);
        // The front() call is evaluated only when the expectation fails, so it never reads an
        // empty list.
        EXPECT_TRUE(notices.notices.empty()) << notices.notices.front();
    }
}

TEST(LineFit, ShiftedSumsStartAtTheFirstPairSinceZeroing) {
    PairSums sums = SumsOf({7}, {7});
    // Zeroing must also forget the origin 7. If it were kept, the shifted sumU below would be 3 +
    // 4 + 6 = 13 instead of 0 + 1 + 3 = 4.
    sums = PairSums{};
    AddPair(sums, 10, 20);
    AddPair(sums, 11, 23);
    AddPair(sums, 13, 19);

    EXPECT_EQ(sums.raw.sumU, 34);
    EXPECT_EQ(sums.raw.sumU2, 390);
    EXPECT_EQ(sums.raw.sumV, 62);
    EXPECT_EQ(sums.raw.sumUV, 200 + 253 + 247);
    EXPECT_EQ(sums.shifted.sumU, 4);
    EXPECT_EQ(sums.shifted.sumV, 2);
    // The differences are (0, 0), (1, 3) and (3, -1), so the products 0 + 3 - 3 cancel.
    EXPECT_EQ(sums.shifted.sumUV, 0);

    const PowerSums x = PowerSumsOfU(sums);
    const PowerSums y = PowerSumsOfV(sums);
    const float xs[] = {x.S1, x.S2, x.S3, x.S4, x.R1, x.R2, x.R3, x.R4};
    const float ys[] = {y.S1, y.S2, y.S3, y.S4, y.R1, y.R2, y.R3, y.R4};
    // S holds powers of the values and R powers of the differences, here 0, 1, 3 for u. These
    // whole numbers stay below 2^24, so singles hold them exactly and plain equality works.
    const float xExpected[] = {34, 390, 4528, 53202, 4, 10, 28, 82};
    const float yExpected[] = {62, 1290, 27026, 570162, 2, 10, 26, 82};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(xs[i], xExpected[i]);
        EXPECT_EQ(ys[i], yExpected[i]);
    }
}

TEST(LineFit, AShiftedFourthPowerBeyondTheSingleRangeOverflows) {
    // The sums as added hold 2 * 8.1E37; the shifted difference 6E9 does not fit.
    PairSums sums;
    // This pair sets the origin, so its own differences are zero and it must pass without a fault.
    // The next one gives (6E9)^4, about 1.3E39, above the single limit of about 3.4E38.
    AddPair(sums, -3e9f, 1);
    EXPECT_EQ(FaultOf([&] { AddPair(sums, 3e9f, 2); }), "Floating point overflow");
}

// Calendar years against a two-pass fit in double precision: the sums of the
// raw years cancel in single precision (r = 1.0084 before the shift).
TEST(LineFit, YearsAsXAgreeWithATwoPassFit) {
    const float ys[] = {412.5f, 418.2f, 425.9f, 431.0f, 433.8f, 441.6f, 447.3f,
                        450.1f, 458.7f, 462.4f, 470.0f, 474.8f, 479.5f, 488.1f,
                        490.6f, 497.3f, 503.9f, 507.2f, 515.8f, 519.4f, 526.0f};
    std::vector<float> u, v;
    for (int i = 0; i < 21; ++i) {
        u.push_back(static_cast<float>(2000 + i));
        v.push_back(ys[i]);
    }
    double meanU = 0, meanV = 0;
    for (int i = 0; i < 21; ++i) {
        meanU += u[i] / 21.0;
        meanV += v[i] / 21.0;
    }
    // The means must be complete before this second pass, which sums products of small deviations
    // and so avoids the cancelling of large totals.
    double suv = 0, suu = 0, svv = 0;
    for (int i = 0; i < 21; ++i) {
        suv += (u[i] - meanU) * (v[i] - meanV);
        suu += (u[i] - meanU) * (u[i] - meanU);
        svv += (v[i] - meanV) * (v[i] - meanV);
    }
    const double slope = suv / suu;

    const PairSums sums = SumsOf(u, v);
    LineFit fit;
    FitCorrelation(sums, 21, fit);
    FitCoefficients(sums, 21, fit);
    EXPECT_NEAR(fit.r, suv / std::sqrt(suu * svv), 1e-6);
    EXPECT_NEAR(fit.a, slope, 1e-5 * slope);
    // The intercept is negative, near -10800, so the tolerance needs the absolute value; a
    // negative tolerance could never be met.
    EXPECT_NEAR(fit.b, meanV - slope * meanU, 1e-5 * std::fabs(meanV - slope * meanU));

    // The years 2000..2020 are uniform: M2 = (21^2 - 1)/12, A = 0, E = -6*442/(5*440).
    const SampleMoments years = ComputeSampleMomentsPhase2(PowerSumsOfU(sums), 21);
    // M2 divides by N: the squared deviations sum to 770, and 770 / 21 is about 36.667, whereas
    // dividing by 20 would give 38.5.
    EXPECT_NEAR(years.M2, 440.0 / 12, 1e-5);
    EXPECT_NEAR(years.A, 0, 1e-5);
    EXPECT_NEAR(years.E, -6.0 * 442 / (5.0 * 440), 1e-5);
}

}  // namespace
}  // namespace olv
