#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "stats/SampleEntry.h"
#include "toolkit/Sinks.h"

namespace olv {

// The pairs of one regression run: X and Y values under the same index 1..n.
struct PairedSample {
    std::int32_t n = 0;
    SampleBuffer x;
    SampleBuffer y;
};

// The paired entry: X prompts until "STOP" or 499 pairs, each X followed at
// once by the prompt for its Y (no stop word there). Conversion errors and
// values beyond the single range end it before anything is written.
PairedSample EnterPairedSample();

// The curves of the five empirical formulas, in the order the formulas run.
enum FormulaCurve : std::size_t {
    kCurveReciprocal,   // 1/(ax+b)
    kCurveHyperbola,    // b+a/x
    kCurveRational,     // x/(ax+b)
    kCurvePower,        // b*a^x
    kCurveExponential,  // b*e^(ax)
    kFormulaCount
};
using FormulaCurves = std::array<PointSink, kFormulaCount>;

// Fits the five formulas one after another, each through the straight line of
// its transformed pairs: five lines each to `memo` ("r=", "a=", "b=", the
// formula's name, a rule) and one point per pair to its curve. A fault ends
// the stage where it arises, after what was already written.
void FitEmpiricalFormulas(const PairedSample& sample, const LineSink& memo,
                          const FormulaCurves& curves);

// Where a regression run writes.
struct RegressionOutput {
    LineSink xMoments;    // the 13 moment lines of X
    LineSink yMoments;    // the 13 moment lines of Y
    LineSink fits;        // the blocks of the linear model and the five formulas
    PointSink data;       // the pairs on the first chart
    PointSink dataLine;   // the pairs on the second chart
    PointSink lineCurve;  // the fitted straight line
    FormulaCurves curves;
};

// A regression run after its entry: the data pass, the linear model, the
// moment listings of X and Y, the straight line's curve and the five formulas,
// in this order. A fault ends it where it arises, after what was written.
void RunRegression(const PairedSample& sample, const RegressionOutput& out);

}  // namespace olv
