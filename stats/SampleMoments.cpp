#include "stats/SampleMoments.h"

#include <cmath>

#include "core/FloatFaults.h"
#include "core/MathLib.h"

namespace olv {
namespace {

// The power sums of one quantity, each new sum rounded to single at once;
// products are formed left to right in extended precision.
void AddPowers(float& s1, float& s2, float& s3, float& s4, float value) {
    const Ext x = value;
    s1 = Single(x + s1);
    s2 = Single(x * x + s2);
    s3 = Single(x * x * x + s3);
    s4 = Single(x * x * x * x + s4);
}

// Adds the next value x to the sums; origin is c, the first value of the
// sample. Every new sum is rounded to single at once; a sum beyond the single
// range raises "Floating point overflow".
void AddToPowerSums(PowerSums& sums, float x, float origin) {
    AddPowers(sums.S1, sums.S2, sums.S3, sums.S4, x);
    const float d = Single(Ext(x) - origin);
    AddPowers(sums.R1, sums.R2, sums.R3, sums.R4, d);
}

}  // namespace

void SampleMomentsPhase1::Add(float x) {
    if (count_ == 0) {
        origin_ = x;
        min_ = x;
        max_ = x;
    }
    AddToPowerSums(sums_, x, origin_);
    if (Ext(x) < min_) min_ = x;
    if (Ext(x) > max_) max_ = x;
    ++count_;
}

SampleMoments SampleMomentsPhase1::Finish() const {
    SampleMoments m = ComputeSampleMomentsPhase2(sums_, count_);
    m.MIN = min_;
    m.MAX = max_;
    return m;
}

SampleMoments ComputeSampleMomentsPhase2(const PowerSums& s, std::int32_t n) {
    SampleMoments m;
    m.N = n;
    const Ext count = static_cast<long double>(n);

    m.m1 = Single(s.S1 / count);
    m.m2 = Single(s.S2 / count);
    m.m3 = Single(s.S3 / count);
    m.m4 = Single(s.S4 / count);

    // The raw moments about the first value: the central moments formed from
    // them keep their digits when the mean is large against the spread.
    const float t1 = Single(s.R1 / count);
    const float t2 = Single(s.R2 / count);
    const float t3 = Single(s.R3 / count);
    const float t4 = Single(s.R4 / count);

    m.M2 = Single(t2 - Ext(t1) * t1);
    m.M3 = Single((t3 - Ext(3) * t1 * t2) + Ext(2) * Pow(t1, 3.0));
    m.M4 = Single(((t4 - Ext(4) * t1 * t3) + Ext(6) * t1 * t1 * t2) - Ext(3) * Pow(t1, 4.0));
    m.D = m.M2;
    m.D0 = Single(count * m.M2 / (count - 1));
    m.A = Single(m.M3 / Ext(Pow(m.M2, 1.5)));

    // U3 and U4 depend on N alone: quotients and roots stored in double; the
    // counts are exact in either width.
    const double u3Quotient = Double(Ext(6) * (count - 1) / ((count + 1) * (count + 3)));
    m.U3 = Double(Sqrt(u3Quotient));
    const double u4Numerator = Double(Ext(24) * count * (count - 2) * (count - 3));
    const double u4Denominator = Double((count - 1) * (count - 1) * (count + 3) * (count + 5));
    m.U4 = Double(Sqrt(Double(Ext(u4Numerator) / u4Denominator)));

    m.E = Double(m.M4 / (Ext(m.M2) * m.M2) - 3);
    return m;
}

double StandardDeviation(const SampleMoments& moments) { return Double(Sqrt(moments.M2)); }

Normality JudgeNormality(const SampleMoments& m) {
    const float v = Single(Ext(0.5L) * m.U3);
    const float w = Single(Ext(0.5L) * m.U4);
    Normality verdict;
    // Magnitudes: a sample skewed either way departs from the normal law.
    verdict.departs = Ext(std::fabs(m.A)) >= v || Ext(std::fabs(m.E)) >= w;
    verdict.symmetricAndMesokurtic = Ext(m.A) == 0 && Ext(m.E) == 0;
    return verdict;
}

}  // namespace olv
