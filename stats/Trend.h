#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/Sinks.h"

namespace olv {

// The trend analysis of morbidity: a period of years with one value per year,
// a straight-line trend Y = a + b*x fitted by least squares over the year
// numbers x = 1..n, the growth factor of the trend over the period, its rate of
// increase and the worded conclusions.

// The longest period analysed, in years.
inline constexpr std::int32_t kMaxTrendYears = 499;
inline constexpr const char* kPeriodTooLong = "Период анализа не может превышать 499 лет";

// What the user answered: the period and the value of each of its years,
// each stored as single. values[i - 1] belongs to year number i, the calendar
// year firstYear + i - 1. yearCount is lastYear - firstYear + 1, and zero or
// negative (no values) for a period that runs backwards.
struct TrendAnswers {
    std::int32_t firstYear = 0;
    std::int32_t lastYear = 0;
    std::int32_t yearCount = 0;
    std::vector<float> values;
};

// The fitted line: the running sums, the coefficients and, per year number,
// the trend value and the deviation of the actual value from it, all singles.
struct TrendLine {
    float sx = 0, sy = 0, sxy = 0, sxx = 0;
    float b = 0, a = 0;
    std::vector<float> trend;
    std::vector<float> deviation;
};

// Where a run writes: the seven columns of the trend window, from the years
// to the conclusions, and the two chart series.
struct TrendSinks {
    LineSink years;
    LineSink actual;
    LineSink trend;
    LineSink deviation;
    LineSink equation;
    LineSink growth;
    LineSink conclusions;
    PointSink actualSeries;
    PointSink trendSeries;
};

// Asks for the first and the last year, then for the value of every year with
// the calendar year as the default. A conversion error, a value beyond the
// single range or a period longer than kMaxTrendYears ends the asking there.
TrendAnswers AskTrendAnswers();

// The least-squares line through the values, with every sum and result stored
// as single. A period of one year or less fails with
// "Invalid floating point operation" (b is 0/0).
TrendLine FitTrendLine(const TrendAnswers& answers);

// The exponent that turns the growth ratio T[n] / T[1] of an n-year period
// into the average yearly growth factor: the tabled decimal for 2 <= n <= 30,
// the double nearest 1/(n - 1) above.
double GrowthExponent(std::int32_t n);

// The strength of a trend by the size of its rate of increase P in percent.
const char* TrendStrength(float p);

// Writes the columns, the coefficients, the growth factor and rate of
// increase, the conclusions and the points, in this order. An error (a zero
// first trend value, a not-a-number rate) ends the writing where it arises.
void WriteTrend(const TrendAnswers& answers, const TrendLine& line, const TrendSinks& out);

// The whole run: asks, fits, writes. Nothing is written unless every answer
// was taken and the line was fitted.
void RunTrendAnalysis(const TrendSinks& out);

}  // namespace olv
