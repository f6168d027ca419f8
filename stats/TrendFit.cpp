/*
 * Fits a least-squares line to values numbered 1..n and derives from it a yearly growth factor, a
 * percent rate and a strength class. FitTrendLine comes first, because GrowthOf reads the first
 * and last trend values it stores; the resulting p is what IsRising and StrengthClassOf judge.
 */
#include "stats/TrendFit.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "core/FloatFaults.h"
#include "core/MathLib.h"

namespace olv {
namespace {

// Exponents for n = 2..30 years. Most are the decimal of 1/(n - 1) cut short
// after a few digits, not the fraction itself; the printed growth factors
// depend on these very values.
constexpr std::array<double, 29> kTabledExponents = {
    1,          0.5,       0.333333,   0.25,      0.2,         0.166666, 0.1428,    // n = 2..8
    0.125,      0.11111,   0.1,        0.0909,    0.0833333,   0.076923, 0.071428,  // n = 9..15
    0.066666,   0.0625,    0.0588235,  0.0555555, 0.052631,    0.05,     0.04762,   // n = 16..22
    0.0454545,  0.0434782, 0.04166666, 0.04,      0.038461538, 0.037037, 0.035714,  // n = 23..29
    0.03448275,                                                                     // n = 30
};
constexpr std::int32_t kLastTabledYears = 30;

// The upper limits of the bounded strength classes, in class order.
constexpr std::array<float, 4> kStrengthLimits = {1, 2, 3, 5};

}  // namespace

TrendLine FitTrendLine(std::int32_t n, const std::vector<float>& values) {
    TrendLine line;
    for (std::int32_t i = 1; i <= n; ++i) {
        const Ext y = values[static_cast<std::size_t>(i - 1)];
        line.sxy = Single(Ext(i) * y + line.sxy);
        line.sx = Single(Ext(i) + line.sx);
        line.sy = Single(Ext(line.sy) + y);
        line.sxx = Single(Ext(i * i) + line.sxx);
    }

    const Ext sx = line.sx, sy = line.sy, sxy = line.sxy, sxx = line.sxx;
    // For values 2, 4, 6 the sums are sx = 6, sy = 12, sxy = 28, sxx = 14, so b = (28 - 24) / (14
    // - 12) = 2 and a = 0. With n = 1 both differences are zero.
    line.b = Single((sxy - sx * sy / Ext(n)) / (sxx - sx * sx / Ext(n)));
    // Uses the slope already rounded to single, so b must be stored first.
    line.a = Single((sy - Ext(line.b) * sx) / Ext(n));

    for (std::int32_t i = 1; i <= n; ++i) {
        const float t = Single(Ext(i) * line.b + line.a);
        line.trend.push_back(t);
        line.deviation.push_back(Single(Ext(values[static_cast<std::size_t>(i - 1)]) - t));
    }
    return line;
}

double GrowthExponent(std::int32_t n) {
    // Slot 0 belongs to n = 2, so n must be at least 2; n = 5 reads slot 3, 0.25.
    if (n <= kLastTabledYears) return kTabledExponents[static_cast<std::size_t>(n - 2)];
    return 1.0 / static_cast<double>(n - 1);
}

TrendGrowth GrowthOf(const TrendLine& line, std::int32_t n) {
    TrendGrowth growth;
    // First to last spans n - 1 yearly steps: 100 to 121 over n = 3 gives ratio 1.21, exponent
    // 0.5, k = 1.1 and p = 10.
    const double ratio = Double(Ext(line.trend.back()) / Ext(line.trend.front()));
    growth.k = Pow(ratio, GrowthExponent(n));
    growth.p = Single(Ext(growth.k) * Ext(100.0f) - Ext(100.0f));
    return growth;
}

// A rate of exactly zero counts as rising.
bool IsRising(float p) { return Ext(p) >= Ext(0.0f); }

TrendStrengthClass StrengthClassOf(float p) {
    const Ext size = std::fabs(p);
    for (std::size_t k = 0; k < kStrengthLimits.size(); ++k) {
        // Limits are inclusive and the slot number becomes the class, so the enumerators must
        // follow the order of the limits: p = -2 gives slot 1, p = 2.5 slot 2.
        if (size <= Ext(kStrengthLimits[k])) return static_cast<TrendStrengthClass>(k);
    }
    return TrendStrengthClass::Sharp;
}

}  // namespace olv
