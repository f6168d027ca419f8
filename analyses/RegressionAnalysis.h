#pragma once

#include <array>

#include "core/Prompt.h"
#include "core/Sinks.h"
#include "stats/EmpiricalFormulas.h"
#include "stats/Samples.h"

namespace olv {

// The curves of the five empirical formulas, indexed by Formula.
using FormulaCurves = std::array<PointSink, kFormulaCount>;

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

// The whole run: the paired entry through `prompt` until STOP
// (analyses/ValueEntry.h), then RunRegression.
void RunRegressionAnalysis(Prompt& prompt, const RegressionOutput& out);

}  // namespace olv
