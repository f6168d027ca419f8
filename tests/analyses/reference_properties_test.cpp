// Seeded random realistic answers for each analysis, every text, point and
// error of the program compared digit for digit with the independent MPFR
// reference. A failure names its seed; OLVESTRA_PROPERTY_SEED=<seed> replays
// that one run, OLVESTRA_PROPERTY_RUNS=<n> sets the runs per analysis (the
// robustness script runs many more than the normal suite).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tests/analyses/ProgramRecord.h"
#include "tests/reference/Reference.h"

namespace olv {
namespace {

using olvref::Answer;
using Rng = std::mt19937_64;

constexpr std::uint64_t kBaseSeed = 20261218;

long EnvironmentNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

// A decimal with `decimals` places, from the value in units of 10^-decimals.
std::string Decimal(long long units, int decimals, const std::string& separator) {
    std::string sign = units < 0 ? "-" : "";
    std::string digits = std::to_string(units < 0 ? -units : units);
    if (decimals == 0) return sign + digits;
    if (static_cast<int>(digits.size()) <= decimals)
        digits.insert(0, static_cast<std::size_t>(decimals + 1) - digits.size(), '0');
    return sign + digits.substr(0, digits.size() - static_cast<std::size_t>(decimals)) + separator +
           digits.substr(digits.size() - static_cast<std::size_t>(decimals));
}

std::string Typed(double value, int decimals, const std::string& separator) {
    return Decimal(std::llround(value * std::pow(10.0, decimals)), decimals, separator);
}

// Sample sizes from 1 to 499, small ones as often as large ones on a log scale.
int SampleSize(Rng& rng) {
    std::uniform_real_distribution<double> u(0.0, std::log(499.0));
    return std::clamp(static_cast<int>(std::lround(std::exp(u(rng)))), 1, 499);
}

struct Case {
    std::string kind;
    std::vector<Answer> answers;
    std::string separator;
};

std::string Separator(Rng& rng) { return (rng() & 1) ? "," : "."; }

// Morbidity per 100 000 over a period of years with a trend and noise.
Case TrendCase(Rng& rng) {
    Case c;
    c.separator = Separator(rng);
    std::uniform_int_distribution<int> first(1950, 2020);
    std::uniform_int_distribution<int> pick(0, 99);
    const int roll = pick(rng);
    int n = 0;
    if (roll < 75)
        n = std::uniform_int_distribution<int>(2, 31)(rng);
    else if (roll < 90)
        n = std::uniform_int_distribution<int>(32, 80)(rng);
    else if (roll < 95)
        n = std::uniform_int_distribution<int>(81, 499)(rng);
    else
        n = std::uniform_int_distribution<int>(-2, 1)(rng);  // faults
    const int year = first(rng);
    c.answers.push_back(std::to_string(year));
    c.answers.push_back(std::to_string(year + n - 1));
    const double level =
        std::exp(std::uniform_real_distribution<double>(std::log(2.0), std::log(5000.0))(rng));
    // At most a change by half the level over the period, either way.
    const double slope = std::uniform_real_distribution<double>(-0.5, 0.5)(rng) / std::max(n, 2);
    const double noise = std::uniform_real_distribution<double>(0.0, 0.08)(rng);
    const int decimals = std::uniform_int_distribution<int>(0, 2)(rng);
    std::normal_distribution<double> z(0.0, 1.0);
    c.kind = "trend n=" + std::to_string(n) + " level " + std::to_string(level);
    for (int i = 0; i < n; ++i) {
        if (pick(rng) == 0) {
            c.answers.push_back(std::nullopt);  // Cancel: the calendar year
            continue;
        }
        const double v = level * (1 + slope * i) * (1 + noise * z(rng));
        c.answers.push_back(Typed(std::max(v, 0.0), decimals, c.separator));
    }
    return c;
}

// One variable of a realistic kind, typed as a clinician would.
struct Measure {
    const char* name;
    double mean, spread;
    int decimals;
};
const Measure kMeasures[] = {
    {"body temperature", 36.6, 0.4, 1},
    {"blood pH", 7.40, 0.004, 3},
    {"glucose", 5.5, 0.8, 1},
    {"haemoglobin", 140, 15, 0},
    {"height", 170, 8, 0},
    {"morbidity per 100 000", 420, 60, 1},
    {"potassium", 4.2, 0.3, 2},
    {"sodium", 140, 2.5, 0},
};

Case BasicCase(Rng& rng) {
    Case c;
    c.separator = Separator(rng);
    const Measure& m =
        kMeasures[std::uniform_int_distribution<std::size_t>(0, std::size(kMeasures) - 1)(rng)];
    const int n = SampleSize(rng);
    std::normal_distribution<double> z(m.mean, m.spread);
    for (int i = 0; i < n; ++i) c.answers.push_back(Typed(z(rng), m.decimals, c.separator));
    if (n < 499) c.answers.push_back("STOP");
    c.kind = std::string(m.name) + " N=" + std::to_string(n);
    return c;
}

Case RegressionCase(Rng& rng) {
    Case c;
    c.separator = Separator(rng);
    const int n = SampleSize(rng);
    std::normal_distribution<double> z(0.0, 1.0);
    const int kind = std::uniform_int_distribution<int>(0, 3)(rng);
    const auto pair = [&](const std::string& x, const std::string& y) {
        c.answers.push_back(x);
        c.answers.push_back(y);
    };
    if (kind == 0) {
        // Calendar years against morbidity per 100 000.
        const int first = std::uniform_int_distribution<int>(1950, 2020)(rng);
        const double level = std::uniform_real_distribution<double>(20, 3000)(rng);
        const double slope = std::uniform_real_distribution<double>(-0.04, 0.04)(rng);
        for (int i = 0; i < n; ++i)
            pair(std::to_string(first + i),
                 Typed(std::max(0.1, level * (1 + slope * i) * (1 + 0.05 * z(rng))), 1,
                       c.separator));
        c.kind = "years/morbidity";
    } else if (kind == 1) {
        // Age against systolic pressure.
        std::uniform_int_distribution<int> age(18, 85);
        for (int i = 0; i < n; ++i) {
            const int a = age(rng);
            pair(std::to_string(a), Typed(95 + 0.6 * a + 9 * z(rng), 0, c.separator));
        }
        c.kind = "age/pressure";
    } else if (kind == 2) {
        // Body temperature against heart rate, one decimal each.
        for (int i = 0; i < n; ++i) {
            const double t = 36.6 + 0.4 * z(rng);
            pair(Typed(t, 1, c.separator),
                 Typed(72 + 10 * (t - 36.6) + 4 * z(rng), 1, c.separator));
        }
        c.kind = "temperature/pulse";
    } else {
        // A dose and a response that grows exponentially, two decimals.
        // Growth by a factor of e^2 to e^12 over the doses.
        const double rate = std::uniform_real_distribution<double>(2, 12)(rng) / (0.5 * n);
        for (int i = 0; i < n; ++i) {
            const double dose = 0.5 * (i + 1);
            pair(Typed(dose, 2, c.separator),
                 Typed(std::max(0.01, 2.0 * std::exp(rate * dose) * (1 + 0.03 * z(rng))), 2,
                       c.separator));
        }
        c.kind = "dose/response";
    }
    if (n < 499) c.answers.push_back("STOP");
    c.kind += " N=" + std::to_string(n);
    return c;
}

using Generator = std::function<Case(Rng&)>;
using RunFn = std::function<olvref::RunRecord(const std::vector<Answer>&, const std::string&)>;

// The first answers, or all of them when one seed is replayed.
std::string Abridged(const std::vector<Answer>& answers, bool whole) {
    const std::size_t shown = whole ? answers.size() : 12;
    std::string s;
    for (std::size_t i = 0; i < answers.size() && i < shown; ++i)
        s += (i ? " " : "") + answers[i].value_or("<Cancel>");
    if (answers.size() > shown) s += " … (" + std::to_string(answers.size()) + " answers)";
    return s;
}

// Runs the seeds, compares every record, reports the first differences; returns
// how the runs ended, for the summary line.
void CompareSeeds(const char* analysis, std::uint64_t offset, const Generator& generate,
                  const RunFn& reference, const RunFn& program, long defaultRuns) {
    const long replay = EnvironmentNumber("OLVESTRA_PROPERTY_SEED", -1);
    const long runs = replay >= 0 ? 1 : EnvironmentNumber("OLVESTRA_PROPERTY_RUNS", defaultRuns);
    std::map<std::string, int> endings;
    int failures = 0;
    for (long i = 0; i < runs && failures < 5; ++i) {
        const std::uint64_t seed = replay >= 0 ? static_cast<std::uint64_t>(replay)
                                               : kBaseSeed + offset + static_cast<std::uint64_t>(i);
        Rng rng(seed);
        const Case c = generate(rng);
        const olvref::RunRecord expected = reference(c.answers, c.separator);
        const olvref::RunRecord actual = program(c.answers, c.separator);
        const std::string difference = olvref::FirstDifference(expected, actual);
        ++endings[expected.error.value_or("complete")];
        if (!expected.nearTies.empty()) ++endings["with a math result near a rounding tie"];
        // The last digits of a math library result at a rounding tie may go
        // either way: such targets may differ, everything else must agree.
        const bool atTie = !difference.empty() && !expected.nearTies.empty() &&
                           olvref::FirstDifference(olvref::Without(expected, expected.nearTies),
                                                   olvref::Without(actual, expected.nearTies))
                               .empty();
        if (atTie) {
            ++endings["differs at a rounding tie of the math library"];
            std::printf("%s seed %llu: at a rounding tie: %s\n", analysis,
                        static_cast<unsigned long long>(seed), difference.c_str());
        } else if (!difference.empty()) {
            ++failures;
            ADD_FAILURE() << analysis << " seed " << seed << " (" << c.kind << ", separator \""
                          << c.separator << "\"): " << difference
                          << "\n  answers: " << Abridged(c.answers, replay >= 0)
                          << "\n  replay: OLVESTRA_PROPERTY_SEED=" << seed;
        }
    }
    std::string summary;
    for (const auto& [ending, count] : endings)
        summary += " " + ending + ": " + std::to_string(count) + ";";
    std::printf("%s: %ld runs;%s\n", analysis, runs, summary.c_str());
}

TEST(ReferenceProperties, TrendRunsAgreeWithTheReference) {
    CompareSeeds("trend", 0, TrendCase, olvref::TrendRun, test::ProgramTrendRun, 3000);
}

TEST(ReferenceProperties, BasicStatisticsRunsAgreeWithTheReference) {
    CompareSeeds("basic statistics", 1000000, BasicCase, olvref::BasicStatisticsRun,
                 test::ProgramBasicStatisticsRun, 2000);
}

// In two halves, so that they can run side by side.
TEST(ReferenceProperties, RegressionRunsAgreeWithTheReference) {
    CompareSeeds("regression", 2000000, RegressionCase, olvref::RegressionRun,
                 test::ProgramRegressionRun, 600);
}

TEST(ReferenceProperties, MoreRegressionRunsAgreeWithTheReference) {
    CompareSeeds("regression", 3000000, RegressionCase, olvref::RegressionRun,
                 test::ProgramRegressionRun, 600);
}

}  // namespace
}  // namespace olv
