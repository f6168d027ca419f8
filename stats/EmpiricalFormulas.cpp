#include "stats/EmpiricalFormulas.h"

#include <iterator>
#include <string>
#include <vector>

#include "stats/LineFit.h"
#include "stats/SampleMoments.h"
#include "toolkit/Conversions.h"
#include "toolkit/FloatFaults.h"
#include "toolkit/MathLib.h"
#include "toolkit/Prompt.h"

namespace olv {
namespace {

constexpr const char* kRule = "--------------------";

// One formula y = f(x), made linear as v = a*u + b. Every operand is a stored
// single; every result is rounded to single where it is stored.
struct EmpiricalFormula {
    const char* nameLine;
    FormulaCurve series;
    Colour colour;
    // The transformed pair.
    float (*u)(float x, float y);
    float (*v)(float x, float y);
    // The coefficients the memo shows, from those of the fitted line: a first,
    // then b.
    float (*shownA)(float a);
    float (*shownB)(float b);
    // The curve at x, from the fitted line's a and b. The two exponential
    // formulas take the power of the line's value rather than a^x*b or
    // e^(ax)*b: their back-transformed b is below the single range for x of
    // the size of calendar years, and would be stored as 0.
    float (*curve)(float a, float b, float x);
};

float AsIs(float x, float) { return x; }
float YAsIs(float, float y) { return y; }
float AsFitted(float c) { return c; }

const EmpiricalFormula kFormulas[] = {
    {" зависимость 1/(ax+b)", kCurveReciprocal, clYellow, AsIs,
     [](float, float y) { return Single(Ext(1.0f) / y); }, AsFitted, AsFitted,
     [](float a, float b, float x) { return Single(Ext(1.0f) / (Ext(a) * x + b)); }},
    {" зависимость b+a/x", kCurveHyperbola, clBlue,
     [](float x, float) { return Single(Ext(1.0f) / x); }, YAsIs, AsFitted, AsFitted,
     [](float a, float b, float x) { return Single(Ext(a) / x + b); }},
    {" зависимость x/(ax+b)", kCurveRational, clWhite, AsIs,
     [](float x, float y) { return Single(Ext(x) / y); }, AsFitted, AsFitted,
     [](float a, float b, float x) { return Single(Ext(x) / (Ext(a) * x + b)); }},
    {" зависимость b*aEx", kCurvePower, clGray, AsIs,
     [](float, float y) { return Single(Log10(y)); },
     [](float a) { return Single(Pow(10.0, a)); }, [](float b) { return Single(Pow(10.0, b)); },
     [](float a, float b, float x) { return Single(Pow(10.0, Double(Ext(a) * x + b))); }},
    {" зависимость b*eEax", kCurveExponential, clBlue, AsIs,
     [](float, float y) { return Single(Ln(y)); }, AsFitted,
     [](float b) { return Single(Exp(b)); },
     [](float a, float b, float x) { return Single(Exp(Double(Ext(a) * x + b))); }},
};
static_assert(std::size(kFormulas) == kFormulaCount);

}  // namespace

PairedSample EnterPairedSample() {
    PairedSample sample;
    sample.n = EnterValuesUntilStop("введите очередное значение X", sample.x,
                                    [&sample](std::int32_t i) {
                                        const std::string text = PromptForText(
                                            "Введите очередное значение Y", "Введите Y",
                                            IntegerToText(i));
                                        sample.y.value[i] = Single(TextToNumber(text));
                                    });
    return sample;
}

namespace {

// The text of every x, made once for the run's many series.
std::vector<std::string> LabelsOf(const PairedSample& sample) {
    std::vector<std::string> labels(static_cast<std::size_t>(sample.n) + 1);
    for (std::int32_t i = 1; i <= sample.n; ++i) labels[i] = NumberToText(sample.x.value[i]);
    return labels;
}

void FitFormulas(const PairedSample& sample, const std::vector<std::string>& labels,
                 const LineSink& memo, const FormulaCurves& curves) {
    const std::int32_t n = sample.n;
    for (const EmpiricalFormula& formula : kFormulas) {
        PairSums sums;
        for (std::int32_t i = 1; i <= n; ++i) {
            const float u = formula.u(sample.x.value[i], sample.y.value[i]);
            const float v = formula.v(sample.x.value[i], sample.y.value[i]);
            AddPair(sums, u, v);
        }
        LineFit fit;
        FitCorrelation(sums, n, fit);
        memo("r=" + NumberToText(fit.r));
        FitCoefficients(sums, n, fit);
        const LineFit line = fit;
        fit.a = formula.shownA(fit.a);
        fit.b = formula.shownB(fit.b);
        memo("a=" + NumberToText(fit.a));
        memo("b=" + NumberToText(fit.b));
        memo(formula.nameLine);
        memo(kRule);

        const PointSink& curve = curves[formula.series];
        for (std::int32_t i = 1; i <= n; ++i) {
            const float x = sample.x.value[i];
            curve(formula.curve(line.a, line.b, x), labels[i], formula.colour);
        }
    }
}

}  // namespace

void FitEmpiricalFormulas(const PairedSample& sample, const LineSink& memo,
                          const FormulaCurves& curves) {
    FitFormulas(sample, LabelsOf(sample), memo, curves);
}

void RunRegression(const PairedSample& sample, const RegressionOutput& out) {
    const std::int32_t n = sample.n;
    const std::vector<std::string> labels = LabelsOf(sample);
    PairSums sums;
    for (std::int32_t i = 1; i <= n; ++i) {
        const float x = sample.x.value[i];
        const float y = sample.y.value[i];
        out.data(y, labels[i], clRed);
        out.dataLine(y, labels[i], clRed);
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
        const float x = sample.x.value[i];
        out.lineCurve(Single(Ext(fit.a) * x + fit.b), labels[i], clGreen);
    }

    FitFormulas(sample, labels, out.fits, out.curves);
}

}  // namespace olv
