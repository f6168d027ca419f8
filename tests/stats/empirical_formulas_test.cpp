#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "stats/EmpiricalFormulas.h"

namespace olv {
namespace {

PairedSample Sample(const std::vector<float>& x, const std::vector<float>& y) {
    PairedSample sample;
    sample.n = static_cast<std::int32_t>(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        sample.x.value[i + 1] = x[i];
        sample.y.value[i + 1] = y[i];
    }
    return sample;
}

// The sums of the transformed pairs (u, v), worked by hand (the logarithms
// from the platform's log, each rounded to single, the sums added in order
// and rounded to single). x = 1, 2, 4 and y = 2, 4, 8, or y = 10, 100, 1000
// for the two logarithmic formulas.
TEST(EmpiricalFormulasTest, TransformedSums) {
    const PairedSample doubling = Sample({1, 2, 4}, {2, 4, 8});
    const PairedSample decades = Sample({1, 2, 3}, {10, 100, 1000});
    const struct {
        const char* name;
        Formula formula;
        const PairedSample& sample;
        float sumU, sumV, sumUV, sumV2;
    } cases[] = {
        // u = x, v = 1/y = 0.5, 0.25, 0.125.
        {"1/(ax+b)", kFormulaReciprocal, doubling, 7, 0.875f, 1.5f, 0.328125f},
        // u = 1/x = 1, 0.5, 0.25, v = y.
        {"b+a/x", kFormulaHyperbola, doubling, 1.75f, 14, 6, 84},
        // u = x, v = x/y = 0.5 each time.
        {"x/(ax+b)", kFormulaRational, doubling, 7, 1.5f, 3.5f, 0.75f},
        // u = x, v = lg y = 1, 2, 3.
        {"b*a^x", kFormulaPower, decades, 6, 6, 14, 14},
        // u = x, v = ln y: 2.3025851249694824, 4.605170249938965, 6.907755374908447.
        {"b*e^(ax)", kFormulaExponential, decades, 6, 13.815510749816895f, 32.23619079589844f,
         74.22657775878906f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PairSums sums = FormulaSums(c.sample, c.formula);
        EXPECT_EQ(sums.raw.sumU, c.sumU);
        EXPECT_EQ(sums.raw.sumV, c.sumV);
        EXPECT_EQ(sums.raw.sumUV, c.sumUV);
        EXPECT_EQ(sums.raw.sumV2, c.sumV2);
    }
    // The shifted sums start from the first transformed pair: du = 0, 1, 3
    // and dv = 0, -0.25, -0.375.
    const PairSums reciprocal = FormulaSums(doubling, kFormulaReciprocal);
    EXPECT_EQ(reciprocal.shifted.sumUV, -1.375f);
    EXPECT_EQ(reciprocal.shifted.sumV, -0.625f);
}

// The shown coefficients: the exponential formulas take theirs back from the
// log scale (10^a and 10^b for b*a^x, e^b for b*e^(ax)), the others as fitted.
TEST(EmpiricalFormulasTest, ShownCoefficients) {
    for (Formula f : {kFormulaReciprocal, kFormulaHyperbola, kFormulaRational}) {
        SCOPED_TRACE(f);
        EXPECT_EQ(ShownA(f, 0.3f), 0.3f);
        EXPECT_EQ(ShownB(f, -7.25f), -7.25f);
    }
    EXPECT_EQ(ShownA(kFormulaPower, 2), 100.0f);
    EXPECT_EQ(ShownA(kFormulaPower, -1), 0.100000001490116119384765625f);
    EXPECT_EQ(ShownB(kFormulaPower, 0.5f), 3.1622776985168457f);
    EXPECT_EQ(ShownA(kFormulaExponential, 0.3f), 0.3f);
    EXPECT_EQ(ShownB(kFormulaExponential, 0), 1.0f);
    EXPECT_EQ(ShownB(kFormulaExponential, 1), 2.71828174591064453125f);
}

// Each formula's curve at x from its line's a and b, worked by hand. The
// exponential ones take the power of the line's value a*x + b: with b = -200
// (e^b is below the single range) or lg b = -50, a^x*b would give 0.
TEST(EmpiricalFormulasTest, Curves) {
    const struct {
        const char* name;
        Formula formula;
        float a, b, x, y;
    } cases[] = {
        {"1/(2*1.5+1)", kFormulaReciprocal, 2, 1, 1.5f, 0.25f},
        {"1 + 3/2", kFormulaHyperbola, 3, 1, 2, 2.5f},
        {"2/(1*2+2)", kFormulaRational, 1, 2, 2, 0.5f},
        {"10^(0.5*2+1)", kFormulaPower, 0.5f, 1, 2, 100},
        {"10^(0.5*100-50)", kFormulaPower, 0.5f, -50, 100, 1},
        {"e^(1*1+0)", kFormulaExponential, 1, 0, 1, 2.71828174591064453125f},
        {"e^(1*200-200)", kFormulaExponential, 1, -200, 200, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormulaCurveAt(c.formula, c.a, c.b, c.x), c.y);
    }
}

}  // namespace
}  // namespace olv
