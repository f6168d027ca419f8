#pragma once

#include <cstdint>

namespace olv {

// Phase 1 of the moment statistics: single-precision power sums of the values
// (S1..S4) and the same sums of their differences d = single(x - c) from the
// first value c of the sample (R1..R4). The central moments come from R1..R4,
// so that terms of the size of the mean's powers do not cancel.
struct PowerSums {
    float S1 = 0, S2 = 0, S3 = 0, S4 = 0;
    float R1 = 0, R2 = 0, R3 = 0, R4 = 0;
};

// The moment statistics of one sample. MIN and MAX are formed by the basic
// statistics window only.
struct SampleMoments {
    std::int32_t N = 0;
    float m1 = 0, m2 = 0, m3 = 0, m4 = 0;  // raw moments
    float M2 = 0, M3 = 0, M4 = 0;          // central moments
    float D = 0;                           // variance, equal to M2
    float D0 = 0;                          // unbiased variance
    float A = 0;                           // skewness
    double E = 0;                          // excess
    double U3 = 0, U4 = 0;                 // standard errors of A and E
    float MIN = 0, MAX = 0;
};

// Phase 1 for one variable, value by value in index order: the power sums
// with the first value as origin, and the smallest and largest value.
class SampleMomentsPhase1 {
public:
    void Add(float x);

    std::int32_t Count() const { return count_; }
    const PowerSums& Sums() const { return sums_; }
    float Min() const { return min_; }
    float Max() const { return max_; }

    // Phase 2 over the values added so far, with MIN and MAX.
    SampleMoments Finish() const;

private:
    PowerSums sums_;
    std::int32_t count_ = 0;
    float origin_ = 0;
    float min_ = 0, max_ = 0;
};

// Phase 2: the raw moments from S1..S4, the central moments from R1..R4, then
// D, D0, A, U3, U4 and E. Faults end it where they arise: N = 0 is an invalid
// operation at m1, N = 1 at D0 (0/0), a zero M2 at A.
SampleMoments ComputeSampleMomentsPhase2(const PowerSums& sums, std::int32_t n);

// The standard deviation as the basic statistics window shows it: the square
// root of M2 in double precision (the math library's notice when M2 < 0).
double StandardDeviation(const SampleMoments& moments);

// The verdict on normality: the law departs from the normal one when
// |A| >= 0.5*U3 or |E| >= 0.5*U4; A = 0 and E = 0 together confirm the normal
// law once more. A not-a-number A raises "Invalid floating point operation".
struct Normality {
    bool departs = false;
    bool symmetricAndMesokurtic = false;  // A = 0 and E = 0
};
Normality JudgeNormality(const SampleMoments& moments);

}  // namespace olv
