#pragma once

#include <cstdint>
#include <vector>

#include "core/Prompt.h"
#include "core/Sinks.h"
#include "stats/TrendFit.h"

namespace olv {

// The trend analysis of morbidity: a period of years with one value per year,
// its least-squares trend (stats/TrendFit.h), the growth factor, the rate of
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

// Where a run writes: the seven columns of the trend window, from the years
// to the conclusions, and the two chart series.
struct TrendOutput {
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

// Asks through `prompt` for the first and the last year, then for the value of
// every year with the calendar year as the default, telling the prompt with
// each question what the period can still take. A conversion error, a value
// beyond the single range or a period longer than kMaxTrendYears ends the
// asking there. The asking is one run of the prompt (Prompt::Run): pasted
// answers left at its end, or when an error leaves it, are dropped.
TrendAnswers AskTrendAnswers(Prompt& prompt);

// The worded strength of a trend by the size of its rate of increase P.
const char* TrendStrength(float p);

// Writes the columns, the coefficients, the growth factor and rate of
// increase, the conclusions and the points, in this order. An error (a zero
// first trend value, a not-a-number rate) ends the writing where it arises.
void WriteTrend(const TrendAnswers& answers, const TrendLine& line, const TrendOutput& out);

// The whole run: asks, fits, writes. Nothing is written unless every answer
// was taken and the line was fitted.
void RunTrendAnalysis(Prompt& prompt, const TrendOutput& out);

}  // namespace olv
