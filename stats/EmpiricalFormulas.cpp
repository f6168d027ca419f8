#include "stats/EmpiricalFormulas.h"

#include <iterator>

#include "core/FloatFaults.h"
#include "core/MathLib.h"

namespace olv {
namespace {

// One formula's transforms. Every operand is a stored single; every result is
// rounded to single where it is stored.
struct Transforms {
    float (*u)(float x, float y);
    float (*v)(float x, float y);
    float (*shownA)(float a);
    float (*shownB)(float b);
    float (*curve)(float a, float b, float x);
};

float AsIs(float x, float) { return x; }
float YAsIs(float, float y) { return y; }
float AsFitted(float c) { return c; }

// In the order of Formula.
const Transforms kTransforms[] = {
    // 1/(ax+b)
    {AsIs, [](float, float y) { return Single(Ext(1.0f) / y); }, AsFitted, AsFitted,
     [](float a, float b, float x) { return Single(Ext(1.0f) / (Ext(a) * x + b)); }},
    // b+a/x
    {[](float x, float) { return Single(Ext(1.0f) / x); }, YAsIs, AsFitted, AsFitted,
     [](float a, float b, float x) { return Single(Ext(a) / x + b); }},
    // x/(ax+b)
    {AsIs, [](float x, float y) { return Single(Ext(x) / y); }, AsFitted, AsFitted,
     [](float a, float b, float x) { return Single(Ext(x) / (Ext(a) * x + b)); }},
    // b*a^x, fitted as lg y = lg a * x + lg b
    {AsIs, [](float, float y) { return Single(Log10(y)); },
     [](float a) { return Single(Pow(10.0, a)); }, [](float b) { return Single(Pow(10.0, b)); },
     [](float a, float b, float x) { return Single(Pow(10.0, Double(Ext(a) * x + b))); }},
    // b*e^(ax), fitted as ln y = a * x + ln b
    {AsIs, [](float, float y) { return Single(Ln(y)); }, AsFitted,
     [](float b) { return Single(Exp(b)); },
     [](float a, float b, float x) { return Single(Exp(Double(Ext(a) * x + b))); }},
};
static_assert(std::size(kTransforms) == kFormulaCount);

}  // namespace

PairSums FormulaSums(const PairedSample& sample, Formula formula) {
    const Transforms& t = kTransforms[formula];
    PairSums sums;
    for (std::int32_t i = 1; i <= sample.n; ++i) {
        const float x = sample.x.value[static_cast<std::size_t>(i)];
        const float y = sample.y.value[static_cast<std::size_t>(i)];
        const float u = t.u(x, y);
        const float v = t.v(x, y);
        AddPair(sums, u, v);
    }
    return sums;
}

float ShownA(Formula formula, float a) { return kTransforms[formula].shownA(a); }
float ShownB(Formula formula, float b) { return kTransforms[formula].shownB(b); }

float FormulaCurveAt(Formula formula, float a, float b, float x) {
    return kTransforms[formula].curve(a, b, x);
}

}  // namespace olv
