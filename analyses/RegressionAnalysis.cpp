/*
 * Fits a straight line and then five other formulas to paired values, writing and plotting as it
 * goes. One pass over the pairs draws them and gathers sums that serve both the line fit and the
 * moments of X and Y. Each formula then gathers its own sums from the sample and goes through the
 * same two fit steps, correlation first and coefficients second. Labels made once at the start are
 * shared by all the series.
 */
#include "analyses/RegressionAnalysis.h"

#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "analyses/MomentTexts.h"
#include "analyses/ValueEntry.h"
#include "core/Conversions.h"
#include "core/FloatFaults.h"
#include "stats/LineFit.h"
#include "stats/SampleMoments.h"

namespace olv {
namespace {

constexpr const char* kRule = "--------------------";

// Each formula's name line and curve colour, in the order of Formula.
struct FormulaLook {
    const char* nameLine;
    Colour colour;
};
const FormulaLook kFormulaLooks[] = {
    {" зависимость 1/(ax+b)", clYellow}, {" зависимость b+a/x", clBlue},
    {" зависимость x/(ax+b)", clWhite},  {" зависимость b*aEx", clGray},
    {" зависимость b*eEax", clBlue},
};
// Catches a missing or extra row, but not two rows in the wrong order.
static_assert(std::size(kFormulaLooks) == kFormulaCount);

// The text of every x, made once for the run's many series.
std::vector<std::string> LabelsOf(const PairedSample& sample) {
    // One slot more than n, with slot 0 left empty, so that labels share the sample's numbering
    // from 1: three pairs make four strings.
    std::vector<std::string> labels(static_cast<std::size_t>(sample.n) + 1);
    for (std::int32_t i = 1; i <= sample.n; ++i)
        labels[static_cast<std::size_t>(i)] =
            NumberToText(sample.x.value[static_cast<std::size_t>(i)]);
    return labels;
}

void FitFormulas(const PairedSample& sample, const std::vector<std::string>& labels,
                 const LineSink& memo, const FormulaCurves& curves) {
    for (std::size_t k = 0; k < kFormulaCount; ++k) {
        // The same k picks the formula, its look and its curve, so all three must keep one order.
        const Formula formula = static_cast<Formula>(k);
        const PairSums sums = FormulaSums(sample, formula);
        // A new fit for each formula, so no result carries over from the one before.
        LineFit line;
        FitCorrelation(sums, sample.n, line);
        // Sent before the coefficients are computed, so r stays visible if that second step fails.
        memo("r=" + NumberToText(line.r));
        FitCoefficients(sums, sample.n, line);
        // Both shown coefficients are formed before either is written.
        const float shownA = ShownA(formula, line.a);
        const float shownB = ShownB(formula, line.b);
        memo("a=" + NumberToText(shownA));
        memo("b=" + NumberToText(shownB));
        memo(kFormulaLooks[k].nameLine);
        memo(kRule);

        for (std::int32_t i = 1; i <= sample.n; ++i) {
            const float x = sample.x.value[static_cast<std::size_t>(i)];
            // The curve is drawn from the fitted a and b; the shown coefficients serve the text
            // only.
            curves[k](FormulaCurveAt(formula, line.a, line.b, x),
                      labels[static_cast<std::size_t>(i)], kFormulaLooks[k].colour);
        }
    }
}

}  // namespace

void RunRegression(const PairedSample& sample, const RegressionOutput& out) {
    const std::int32_t n = sample.n;
    const std::vector<std::string> labels = LabelsOf(sample);
    PairSums sums;
    for (std::int32_t i = 1; i <= n; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        const float x = sample.x.value[k];
        const float y = sample.y.value[k];
        out.data(y, labels[k], clRed);
        out.dataLine(y, labels[k], clRed);
        // Summed after both plots, so a pair that faults here is already on the two charts.
        AddPair(sums, x, y);
    }

    LineFit fit;
    FitCorrelation(sums, n, fit);
    out.fits("r=" + NumberToText(fit.r));
    FitCoefficients(sums, n, fit);
    out.fits("a=" + NumberToText(fit.a));
    out.fits("b=" + NumberToText(fit.b));
    out.fits("Линейной зависимости");
    out.fits(kRule);

    // Both sets are computed before either is listed.
    const SampleMoments xMoments = ComputeSampleMomentsPhase2(PowerSumsOfU(sums), n);
    const SampleMoments yMoments = ComputeSampleMomentsPhase2(PowerSumsOfV(sums), n);
    ListSampleMoments(xMoments, out.xMoments);
    ListSampleMoments(yMoments, out.yMoments);

    for (std::int32_t i = 1; i <= n; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        const float x = sample.x.value[k];
        // Ext is applied before the multiplication and Single after the addition, so the result is
        // narrowed once. With a = 2, b = 1 and x = 3 the point is 7.
        out.lineCurve(Single(Ext(fit.a) * x + fit.b), labels[k], clGreen);
    }

    FitFormulas(sample, labels, out.fits, out.curves);
}

void RunRegressionAnalysis(Prompt& prompt, const RegressionOutput& out) {
    // The temporary sample lives until the call returns, so passing it by reference is enough.
    RunRegression(EnterPairedSample(prompt), out);
}

}  // namespace olv
