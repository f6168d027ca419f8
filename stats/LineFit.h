#pragma once

#include <cstdint>

#include "stats/SampleMoments.h"

namespace olv {

// The nine single-precision running sums of one pass over pairs (u, v).
struct PairPowerSums {
    float sumU = 0, sumU2 = 0, sumU3 = 0, sumU4 = 0;
    float sumV = 0, sumV2 = 0, sumV3 = 0, sumV4 = 0;
    float sumUV = 0;
};

// The sums of one pass: those of the pairs as added, and the same nine of the
// pairs shifted by the first pair added since the sums were zeroed,
// (du, dv) = (single(u - u1), single(v - v1)). The correlation, the slope and
// the central moments are formed from the shifted sums, so that terms of the
// size of the means' squares do not cancel; the intercept and the raw moments
// come from the sums as added. Zero by assigning PairSums{}.
struct PairSums {
    PairPowerSums raw;
    PairPowerSums shifted;
    float originU = 0, originV = 0;
    bool hasOrigin = false;
};

// The result of one straight-line fit v = a*u + b, every field a single.
struct LineFit {
    float r = 0;               // correlation coefficient
    float a = 0;               // slope
    float b = 0;               // intercept
    float slopeNumerator = 0;  // P, kept from the correlation for the slope
};

// Adds one pair to both sets of sums; every new sum is rounded to single at
// once, so a sum beyond the single range raises "Floating point overflow".
void AddPair(PairSums& sums, float u, float v);

// First stage: P (as slopeNumerator) and r. No guards: n = 0 or constant data
// end it with the floating-point fault where it arises.
void FitCorrelation(const PairSums& sums, std::int32_t n, LineFit& fit);

// Second stage: a from P and D, then b from the sums as added.
void FitCoefficients(const PairSums& sums, std::int32_t n, LineFit& fit);

// The power sums of the u (X) and of the v (Y) of a pass, for the moment
// statistics: S1..S4 as added, R1..R4 shifted by the first pair.
PowerSums PowerSumsOfU(const PairSums& sums);
PowerSums PowerSumsOfV(const PairSums& sums);

}  // namespace olv
