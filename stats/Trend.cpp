#include "stats/Trend.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "toolkit/Conversions.h"
#include "toolkit/Exception.h"
#include "toolkit/FloatFaults.h"
#include "toolkit/MathLib.h"
#include "toolkit/Prompt.h"

namespace olv {
namespace {

constexpr const char* kCaption = "Введите";

// Exponents for n = 2..30 years. Most are the decimal of 1/(n - 1) cut short
// after a few digits, not the fraction itself; the printed growth factors
// depend on these very values.
constexpr std::array<double, 29> kTabledExponents = {
    1,         0.5,       0.333333,   0.25,      0.2,         0.166666, 0.1428,    // n = 2..8
    0.125,     0.11111,   0.1,        0.0909,    0.0833333,   0.076923, 0.071428,  // n = 9..15
    0.066666,  0.0625,    0.0588235,  0.0555555, 0.052631,    0.05,     0.04762,   // n = 16..22
    0.0454545, 0.0434782, 0.04166666, 0.04,      0.038461538, 0.037037, 0.035714,  // n = 23..29
    0.03448275,                                                                    // n = 30
};
constexpr std::int32_t kLastTabledYears = 30;

// Strength classes by |P|: each holds the sizes above the previous limit up to
// its own; the last one has no limit.
struct StrengthClass {
    float limit;
    const char* line;
};
constexpr std::array<StrengthClass, 4> kBoundedClasses = {{
    {1, "тенденция стабильная"},
    {2, "тенденция слабо выраженая"},
    {3, "тенденция умеренно выраженая"},
    {5, "тенденция выраженая"},
}};
constexpr const char* kSharpestClass = "тенденция резко выраженая";

constexpr const char* kRising = "Заболеваемость имеет тенденцию к повышению";
constexpr const char* kFalling = "Заболеваемость имеет тенденцию к снижению";
constexpr const char* kIncreaseLine = "темп прироста =";

std::string AskText(const char* prompt, const std::string& defaultText) {
    return PromptForText(kCaption, prompt, defaultText);
}

}  // namespace

TrendAnswers AskTrendAnswers() {
    TrendAnswers answers;
    answers.firstYear = TextToInteger(AskText("Введите с какого года производить анализ", "1999"));
    answers.lastYear = TextToInteger(AskText("Введите по какой года производить анализ", "2002"));

    // Counted wide so that no pair of years wraps around. Every period that
    // runs backwards fails alike in the fit, so a count below the 32-bit range
    // may be held at its lower end.
    const std::int64_t count =
        std::int64_t{answers.lastYear} - std::int64_t{answers.firstYear} + 1;
    if (count > kMaxTrendYears) throw Exception(kPeriodTooLong);
    answers.yearCount = static_cast<std::int32_t>(
        std::max<std::int64_t>(count, std::numeric_limits<std::int32_t>::min()));

    for (std::int32_t i = 1; i <= answers.yearCount; ++i) {
        const std::int32_t year = answers.firstYear + (i - 1);
        const long double value =
            TextToNumber(AskText("Введите заболеваемость за очередной год", IntegerToText(year)));
        answers.values.push_back(Single(value));
    }
    return answers;
}

TrendLine FitTrendLine(const TrendAnswers& answers) {
    const std::int32_t n = answers.yearCount;
    TrendLine line;
    for (std::int32_t i = 1; i <= n; ++i) {
        const Ext y = answers.values[static_cast<std::size_t>(i - 1)];
        line.sxy = Single(Ext(i) * y + line.sxy);
        line.sx = Single(Ext(i) + line.sx);
        line.sy = Single(Ext(line.sy) + y);
        line.sxx = Single(Ext(i * i) + line.sxx);
    }

    const Ext sx = line.sx, sy = line.sy, sxy = line.sxy, sxx = line.sxx;
    line.b = Single((sxy - sx * sy / Ext(n)) / (sxx - sx * sx / Ext(n)));
    line.a = Single((sy - Ext(line.b) * sx) / Ext(n));

    for (std::int32_t i = 1; i <= n; ++i) {
        const float t = Single(Ext(i) * line.b + line.a);
        line.trend.push_back(t);
        line.deviation.push_back(
            Single(Ext(answers.values[static_cast<std::size_t>(i - 1)]) - t));
    }
    return line;
}

double GrowthExponent(std::int32_t n) {
    if (n <= kLastTabledYears) return kTabledExponents[static_cast<std::size_t>(n - 2)];
    return 1.0 / static_cast<double>(n - 1);
}

const char* TrendStrength(float p) {
    const Ext size = std::fabs(p);
    for (const StrengthClass& c : kBoundedClasses) {
        if (size <= Ext(c.limit)) return c.line;
    }
    return kSharpestClass;
}

void WriteTrend(const TrendAnswers& answers, const TrendLine& line, const TrendSinks& out) {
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

    const double ratio = Double(Ext(line.trend.back()) / Ext(line.trend.front()));
    const double k = Pow(ratio, GrowthExponent(n));
    const float p = Single(Ext(k) * Ext(100.0f) - Ext(100.0f));
    out.growth(NumberToText(k));
    out.growth(kIncreaseLine);
    out.growth(NumberToText(p));

    // A not-a-number rate fails here, before any conclusion is written.
    out.conclusions(Ext(p) >= Ext(0.0f) ? kRising : kFalling);
    out.conclusions(TrendStrength(p));
}

void RunTrendAnalysis(const TrendSinks& out) {
    const TrendAnswers answers = AskTrendAnswers();
    const TrendLine line = FitTrendLine(answers);
    WriteTrend(answers, line, out);
}

}  // namespace olv
