#pragma once

#include <cstddef>

#include "stats/LineFit.h"
#include "stats/Samples.h"

namespace olv {

// The five empirical formulas y = f(x), each made linear as v = a*u + b and
// fitted as a straight line through the transformed pairs, in the order the
// regression fits them.
enum Formula : std::size_t {
    kFormulaReciprocal,   // 1/(ax+b)
    kFormulaHyperbola,    // b+a/x
    kFormulaRational,     // x/(ax+b)
    kFormulaPower,        // b*a^x
    kFormulaExponential,  // b*e^(ax)
    kFormulaCount
};

// The pass over the transformed pairs (u, v) of the sample.
PairSums FormulaSums(const PairedSample& sample, Formula formula);

// The formula's coefficients as shown, from those of its fitted line: the
// exponential formulas take their coefficients back from the log scale.
float ShownA(Formula formula, float a);
float ShownB(Formula formula, float b);

// The formula's curve at x, from its fitted line's a and b. The two
// exponential formulas take the power of the line's value rather than a^x*b
// or e^(ax)*b: their back-transformed b is below the single range for x of
// the size of calendar years, and would be stored as 0.
float FormulaCurveAt(Formula formula, float a, float b, float x);

}  // namespace olv
