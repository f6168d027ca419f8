#pragma once

#include <cstdint>
#include <vector>

namespace olv {

// The straight-line trend Y = a + b*x of a period's values, fitted by least
// squares over the year numbers x = 1..n: the running sums, the coefficients
// and, per year number, the trend value and the deviation of the actual value
// from it, every one stored as single.
struct TrendLine {
    float sx = 0, sy = 0, sxy = 0, sxx = 0;
    float b = 0, a = 0;
    std::vector<float> trend;      // trend[i - 1] belongs to year number i
    std::vector<float> deviation;  // actual minus trend
};

// values[i - 1] is the actual value of year number i, i = 1..yearCount. A
// period of one year or less fails with "Invalid floating point operation"
// (b is 0/0).
TrendLine FitTrendLine(std::int32_t yearCount, const std::vector<float>& values);

// The exponent that turns the growth ratio T[n] / T[1] of an n-year period
// into the average yearly growth factor: the tabled decimal for 2 <= n <= 30,
// the double nearest 1/(n - 1) above.
double GrowthExponent(std::int32_t n);

// The growth factor k of the trend over the period and its rate of increase
// p = k*100 - 100 in percent. A zero first trend value divides by zero.
struct TrendGrowth {
    double k = 0;
    float p = 0;
};
TrendGrowth GrowthOf(const TrendLine& line, std::int32_t yearCount);

// Rising when p >= 0, falling otherwise; a not-a-number p raises "Invalid
// floating point operation".
bool IsRising(float p);

// The strength class of a trend by |p|: each class holds the sizes above the
// previous limit up to its own (1, 2, 3, 5); the last one has no limit.
enum class TrendStrengthClass { Stable, Weak, Moderate, Marked, Sharp };
TrendStrengthClass StrengthClassOf(float p);

}  // namespace olv
