/*
 * Asks for a period of years and one value for each, fits a trend line and writes the result as
 * columns, chart points and worded conclusions. Asking, fitting and writing are separate stages,
 * and each starts only when the one before has returned. The answers are stored from index 0, and
 * the fit's trend and deviation are read by the same index, so a year, its value and its fitted
 * point stay together.
 */
#include "analyses/TrendAnalysis.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "core/Conversions.h"
#include "core/Exception.h"
#include "core/FloatFaults.h"

namespace olv {
namespace {

constexpr const char* kCaption = "Введите";

// The worded strength classes, in the order of TrendStrengthClass.
constexpr std::array<const char*, 5> kStrengthLines = {
    "тенденция стабильная", "тенденция слабо выраженая", "тенденция умеренно выраженая",
    "тенденция выраженая",  "тенденция резко выраженая",
};

constexpr const char* kRising = "Заболеваемость имеет тенденцию к повышению";
constexpr const char* kFalling = "Заболеваемость имеет тенденцию к снижению";
constexpr const char* kIncreaseLine = "темп прироста =";

std::string AskText(Prompt& prompt, const char* text, const std::string& defaultText,
                    const PromptCapacity& capacity) {
    return prompt.Ask(kCaption, text, defaultText, capacity);
}

// `answers` counts the question being asked: 501 at the first year (two years and 499 values), 500
// at the last year, then one fewer with each value.
PromptCapacity YearCapacity(PromptCapacity::Kind kind, std::size_t answers, std::int32_t year) {
    PromptCapacity capacity;
    capacity.kind = kind;
    capacity.answers = answers;
    capacity.year = year;
    capacity.longestPeriod = kMaxTrendYears;
    return capacity;
}

}  // namespace

TrendAnswers AskTrendAnswers(Prompt& prompt) {
    using Kind = PromptCapacity::Kind;
    // Held until the function returns, so all the questions belong to one run.
    const Prompt::Run run(prompt);
    TrendAnswers answers;
    // Converted at once, so a bad first year stops the run before the second question.
    answers.firstYear =
        TextToInteger(AskText(prompt, "Введите с какого года производить анализ", "1999",
                              YearCapacity(Kind::FirstYear, 2 + kMaxTrendYears, 0)));
    answers.lastYear =
        TextToInteger(AskText(prompt, "Введите по какой года производить анализ", "2002",
                              YearCapacity(Kind::LastYear, 1 + kMaxTrendYears, answers.firstYear)));

    // Counted wide so that no pair of years wraps around. Every period that
    // runs backwards fails alike in the fit, so a count below the 32-bit range
    // may be held at its lower end.
    const std::int64_t count = std::int64_t{answers.lastYear} - std::int64_t{answers.firstYear} + 1;
    // 1999 to 2002 counts 4 and passes; 2002 to 1999 counts -2 and passes too, to be refused by
    // the fit. The check comes before the narrowing below, which guards only the lower end.
    if (count > kMaxTrendYears) throw Exception(kPeriodTooLong);
    answers.yearCount = static_cast<std::int32_t>(
        std::max<std::int64_t>(count, std::numeric_limits<std::int32_t>::min()));

    // A count of zero or less asks nothing and leaves the values empty.
    for (std::int32_t i = 1; i <= answers.yearCount; ++i) {
        // The brackets matter at the top of the range: for the single year 2147483647, adding i
        // before taking 1 away would overflow.
        const std::int32_t year = answers.firstYear + (i - 1);
        // Includes the current question: in a period of four years it runs 4, 3, 2, 1.
        const std::size_t left = static_cast<std::size_t>(answers.yearCount - i + 1);
        const long double value =
            TextToNumber(AskText(prompt, "Введите заболеваемость за очередной год",
                                 IntegerToText(year), YearCapacity(Kind::YearValue, left, year)));
        answers.values.push_back(Single(value));
    }
    return answers;
}

// The class serves directly as the index, so a class added to the enumeration needs its line in
// the table as well.
const char* TrendStrength(float p) {
    return kStrengthLines[static_cast<std::size_t>(StrengthClassOf(p))];
}

// The line must come from a fit of these same answers, since n entries are read from its trend and
// deviation.
void WriteTrend(const TrendAnswers& answers, const TrendLine& line, const TrendOutput& out) {
    const std::int32_t n = answers.yearCount;
    for (std::int32_t i = 1; i <= n; ++i) {
        const std::size_t k = static_cast<std::size_t>(i - 1);
        const std::string year = IntegerToText(answers.firstYear + (i - 1));
        out.years(year);
        out.actual(NumberToText(answers.values[k]));
        out.trend(NumberToText(line.trend[k]));
        out.deviation(NumberToText(line.deviation[k]));
        out.actualSeries(answers.values[k], year, clRed);
        out.trendSeries(line.trend[k], year, clGreen);
    }

    out.equation("a=" + NumberToText(line.a));
    out.equation("b=" + NumberToText(line.b));

    const TrendGrowth growth = GrowthOf(line, n);
    out.growth(NumberToText(growth.k));
    // A caption for the line after it: the factor k stands above, the rate p below.
    out.growth(kIncreaseLine);
    out.growth(NumberToText(growth.p));

    // A not-a-number rate fails here, before any conclusion is written.
    out.conclusions(IsRising(growth.p) ? kRising : kFalling);
    out.conclusions(TrendStrength(growth.p));
}

void RunTrendAnalysis(Prompt& prompt, const TrendOutput& out) {
    const TrendAnswers answers = AskTrendAnswers(prompt);
    // A period that runs backwards throws here, so the writing is not reached.
    const TrendLine line = FitTrendLine(answers.yearCount, answers.values);
    WriteTrend(answers, line, out);
}

}  // namespace olv
