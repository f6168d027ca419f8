#include "stats/LineFit.h"

#include <cmath>

#include "core/FloatFaults.h"
#include "core/MathLib.h"

namespace olv {
namespace {

// Rounds an extended value to single: Single() where the faults are checked,
// a plain conversion where they are not.
float ToSingle(Ext x) { return Single(x); }
float ToSingle(long double x) { return static_cast<float>(x); }

// The sums with the pair's terms added, in `Number`: Ext checks the faults
// at every operation, long double does not. Each new sum is the old one plus
// the term in extended precision, rounded to single; products are formed
// left to right.
template <typename Number>
PairPowerSums WithTerms(const PairPowerSums& s, float uValue, float vValue) {
    const Number u = uValue;
    const Number v = vValue;
    PairPowerSums n;
    n.sumU = ToSingle(Number(s.sumU) + u);
    n.sumU2 = ToSingle(u * u + s.sumU2);
    n.sumU3 = ToSingle(u * u * u + s.sumU3);
    n.sumU4 = ToSingle(u * u * u * u + s.sumU4);
    n.sumV = ToSingle(Number(s.sumV) + v);
    n.sumV2 = ToSingle(v * v + s.sumV2);
    n.sumV3 = ToSingle(v * v * v + s.sumV3);
    n.sumV4 = ToSingle(v * v * v * v + s.sumV4);
    n.sumUV = ToSingle(u * v + s.sumUV);
    return n;
}

// Products and sums of finite singles stay far inside the extended range,
// so where every new sum is a finite single no operation met a fault: the
// sums are worked once without the checks, and only where one of them is
// not finite are they worked again, checked, to raise the fault the checked
// order meets first (or to carry a not-a-number or an infinity on quietly).
void AddTerms(PairPowerSums& s, float u, float v) {
    const PairPowerSums n = WithTerms<long double>(s, u, v);
    const bool finite = std::isfinite(n.sumU) && std::isfinite(n.sumU2) && std::isfinite(n.sumU3) &&
                        std::isfinite(n.sumU4) && std::isfinite(n.sumV) && std::isfinite(n.sumV2) &&
                        std::isfinite(n.sumV3) && std::isfinite(n.sumV4) && std::isfinite(n.sumUV);
    s = finite ? n : WithTerms<Ext>(s, u, v);
}

Ext Count(std::int32_t n) { return static_cast<long double>(n); }

}  // namespace

void AddPair(PairSums& sums, float u, float v) {
    if (!sums.hasOrigin) {
        sums.originU = u;
        sums.originV = v;
        sums.hasOrigin = true;
    }
    AddTerms(sums.raw, u, v);
    AddTerms(sums.shifted, Single(Ext(u) - sums.originU), Single(Ext(v) - sums.originV));
}

void FitCorrelation(const PairSums& sums, std::int32_t n, LineFit& fit) {
    const PairPowerSums& d = sums.shifted;
    const Ext count = Count(n);
    const Ext su = d.sumU;
    const Ext sv = d.sumV;
    fit.slopeNumerator = Single(su * sv - count * d.sumUV);
    const float cuv = Single(Ext(d.sumUV) - su * sv / count);
    const float cuu = Single(Ext(d.sumU2) - su * su / count);
    const float cvv = Single(Ext(d.sumV2) - sv * sv / count);
    const float q = Single(Ext(cuu) * cvv);
    const float root = Single(Sqrt(static_cast<double>(q)));
    fit.r = Single(Ext(cuv) / root);
}

void FitCoefficients(const PairSums& sums, std::int32_t n, LineFit& fit) {
    const Ext count = Count(n);
    const Ext su = sums.shifted.sumU;
    const float d = Single(su * su - count * sums.shifted.sumU2);
    fit.a = Single(Ext(fit.slopeNumerator) / d);
    // The intercept needs the sums themselves: the slope is the same about any
    // origin, the intercept is not.
    const float bigB = Single(Ext(sums.raw.sumV) - Ext(fit.a) * sums.raw.sumU);
    fit.b = Single(Ext(bigB) / count);
}

PowerSums PowerSumsOfU(const PairSums& sums) {
    PowerSums p;
    p.S1 = sums.raw.sumU;
    p.S2 = sums.raw.sumU2;
    p.S3 = sums.raw.sumU3;
    p.S4 = sums.raw.sumU4;
    p.R1 = sums.shifted.sumU;
    p.R2 = sums.shifted.sumU2;
    p.R3 = sums.shifted.sumU3;
    p.R4 = sums.shifted.sumU4;
    return p;
}

PowerSums PowerSumsOfV(const PairSums& sums) {
    PowerSums p;
    p.S1 = sums.raw.sumV;
    p.S2 = sums.raw.sumV2;
    p.S3 = sums.raw.sumV3;
    p.S4 = sums.raw.sumV4;
    p.R1 = sums.shifted.sumV;
    p.R2 = sums.shifted.sumV2;
    p.R3 = sums.shifted.sumV3;
    p.R4 = sums.shifted.sumV4;
    return p;
}

}  // namespace olv
