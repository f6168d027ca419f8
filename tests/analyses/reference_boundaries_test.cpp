// The thresholds of the worded conclusions and the growth exponent table:
// cases just below, at and just above each limit, the program's lines and
// the reference's compared with the lines the rules give.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "tests/analyses/ProgramRecord.h"
#include "tests/reference/Reference.h"

namespace olv {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* kStable = "тенденция стабильная";
constexpr const char* kWeak = "тенденция слабо выраженая";
constexpr const char* kModerate = "тенденция умеренно выраженая";
constexpr const char* kMarked = "тенденция выраженая";
constexpr const char* kSharp = "тенденция резко выраженая";
constexpr const char* kRising = "Заболеваемость имеет тенденцию к повышению";
constexpr const char* kFalling = "Заболеваемость имеет тенденцию к снижению";
constexpr const char* kDeparts = "Закон распределения чисел можно отличным от нормального";
constexpr const char* kNormal = "Закон распределения чисел можно считать нормальным";

float Below(float x) { return std::nextafter(x, -std::numeric_limits<float>::infinity()); }
float Above(float x) { return std::nextafter(x, std::numeric_limits<float>::infinity()); }

Lines LinesOf(const olvref::RunRecord& r, const std::string& target) {
    const auto it = r.lines.find(target);
    return it == r.lines.end() ? Lines{} : it->second;
}

// Both runs of the same answers, compared whole; returns the reference's.
olvref::RunRecord SameTrend(const std::vector<olvref::Answer>& answers) {
    const olvref::RunRecord expected = olvref::TrendRun(answers, ".");
    const olvref::RunRecord actual = test::ProgramTrendRun(answers, ".");
    EXPECT_EQ(olvref::FirstDifference(expected, actual), "") << answers[2].value_or("");
    return expected;
}

TEST(ReferenceBoundaries, StrengthClassesOfTheStoredRate) {
    // |P| up to 1, 2, 3 and 5, and above; the adjacent singles on both sides.
    const struct {
        float p;
        const char* line;
    } cases[] = {
        {0, kStable},
        {Below(1), kStable},
        {1, kStable},
        {Above(1), kWeak},
        {Below(2), kWeak},
        {2, kWeak},
        {Above(2), kModerate},
        {Below(3), kModerate},
        {3, kModerate},
        {Above(3), kMarked},
        {Below(5), kMarked},
        {5, kMarked},
        {Above(5), kSharp},
        {1e30f, kSharp},
        {-1, kStable},
        {Below(-1), kWeak},
        {-2, kWeak},
        {Below(-2), kModerate},
        {-3, kModerate},
        {Below(-3), kMarked},
        {-5, kMarked},
        {Below(-5), kSharp},
        {-16.6666660308838f, kSharp},
        {1.1f, kWeak},
        {2.1f, kModerate},
        {3.1f, kMarked},
        {5.1f, kSharp},
        {1.05f, kWeak},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(test::ProgramTrendStrength(c.p), c.line) << c.p;
        EXPECT_EQ(olvref::TrendStrengthOf(c.p), c.line) << c.p;
    }
}

TEST(ReferenceBoundaries, DirectionOfTheStoredRate) {
    const float tiny = std::numeric_limits<float>::denorm_min();
    const struct {
        float p;
        bool rising;
    } cases[] = {{0, true}, {-0.0f, true}, {tiny, true}, {-tiny, false}, {-1, false}, {5, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(test::ProgramIsRising(c.p), c.rising) << c.p;
        EXPECT_EQ(olvref::TrendRisingOf(c.p), c.rising) << c.p;
    }
}

// Two-year runs, whose growth factor is the ratio itself: 100 then 100 + L
// gives P exactly L (the double nearest 1.0L, times 100, less 100, stored as
// single), and a thousandth of a case more or less moves P off it.
TEST(ReferenceBoundaries, StrengthClassesThroughWholeRuns) {
    const struct {
        const char* second;
        const char* p;
        const char* direction;
        const char* strength;
    } cases[] = {
        {"100", "0", kRising, kStable},
        {"99.999", "-0.001", kFalling, kStable},
        {"100.001", "0.001", kRising, kStable},
        {"100.999", "0.999", kRising, kStable},
        {"101", "1", kRising, kStable},
        {"101.001", "1.001", kRising, kWeak},
        {"101.999", "1.999", kRising, kWeak},
        {"102", "2", kRising, kWeak},
        {"102.001", "2.001", kRising, kModerate},
        {"103", "3", kRising, kModerate},
        {"103.001", "3.001", kRising, kMarked},
        {"104.999", "4.999", kRising, kMarked},
        {"105", "5", kRising, kMarked},
        {"105.001", "5.001", kRising, kSharp},
        {"99", "-1", kFalling, kStable},
        {"98.999", "-1.001", kFalling, kWeak},
        {"98", "-2", kFalling, kWeak},
        {"97.999", "-2.001", kFalling, kModerate},
        {"97", "-3", kFalling, kModerate},
        {"95", "-5", kFalling, kMarked},
        {"94.999", "-5.001", kFalling, kSharp},
    };
    for (const auto& c : cases) {
        const olvref::RunRecord r = SameTrend({"2000", "2001", "100", c.second});
        const Lines growth = LinesOf(r, "Form1/Memo6");
        ASSERT_EQ(growth.size(), 3u) << c.second;
        // Where P sits: exactly at a limit, or about a thousandth off it (the
        // singles nearest the typed values are not exactly a thousandth apart).
        if (std::string(c.p).find('.') == std::string::npos) {
            EXPECT_EQ(growth[2], c.p) << c.second;
        } else {
            EXPECT_NEAR(std::strtod(growth[2].c_str(), nullptr), std::strtod(c.p, nullptr), 1e-5)
                << c.second;
        }
        EXPECT_EQ(LinesOf(r, "Form1/Memo7"), (Lines{c.direction, c.strength})) << c.second;
    }
}

TEST(ReferenceBoundaries, NormalityRuleOnAAndE) {
    // U3 and U4 of samples of 4, 10, 11, 30 and 499 values.
    for (const int n : {4, 10, 11, 30, 499}) {
        const double u3 = std::sqrt(6.0 * (n - 1) / ((n + 1.0) * (n + 3.0)));
        const double u4 = std::sqrt(24.0 * n * (n - 2) * (n - 3) /
                                    ((n - 1.0) * (n - 1.0) * (n + 3.0) * (n + 5.0)));
        const float v = static_cast<float>(0.5 * u3);  // the halves, stored as single
        const float w = static_cast<float>(0.5 * u4);
        const double wd = w;
        const struct {
            float a;
            double e;
            Lines lines;
        } cases[] = {
            {Below(v), 0.01, {kNormal}},
            {v, 0.01, {kDeparts}},
            {Above(v), 0.01, {kDeparts}},
            {-Below(v), 0.01, {kNormal}},
            {-v, 0.01, {kDeparts}},
            {0.01f, std::nextafter(wd, 0.0), {kNormal}},
            {0.01f, wd, {kDeparts}},
            {0.01f, std::nextafter(wd, 1.0), {kDeparts}},
            {0.01f, -std::nextafter(wd, 0.0), {kNormal}},
            {0.01f, -wd, {kDeparts}},
            // E against half of U4, not the whole of it.
            {0.01f, 0.75 * u4, {kDeparts}},
            {0.01f, -0.75 * u4, {kDeparts}},
            // A at half of U3 while E is at half of U4, and the exact zero.
            {v, wd, {kDeparts}},
            {0, 0, {kNormal, kNormal}},
            {0, 0.01, {kNormal}},
            {0.01f, 0, {kNormal}},
        };
        for (const auto& c : cases) {
            EXPECT_EQ(test::ProgramNormality(c.a, c.e, u3, u4), c.lines)
                << "N=" << n << " A=" << c.a << " E=" << c.e;
            EXPECT_EQ(olvref::NormalityOf(c.a, c.e, u3, u4), c.lines[0])
                << "N=" << n << " A=" << c.a << " E=" << c.e;
        }
    }
}

TEST(ReferenceBoundaries, GrowthExponentAtEveryTabulatedLengthAndBeyond) {
    // e(n) as tabulated for the periods of 2 to 30 years, each the double
    // nearest its decimal; from 31 years on the double nearest 1/(n - 1).
    const char* const tabled[] = {
        "1",        "0.5",         "0.333333", "0.25",      "0.2",        "0.166666",
        "0.1428",   "0.125",       "0.11111",  "0.1",       "0.0909",     "0.0833333",
        "0.076923", "0.071428",    "0.066666", "0.0625",    "0.0588235",  "0.0555555",
        "0.052631", "0.05",        "0.04762",  "0.0454545", "0.0434782",  "0.04166666",
        "0.04",     "0.038461538", "0.037037", "0.035714",  "0.03448275",
    };
    for (int n = 2; n <= 30; ++n) {
        const double e = std::strtod(tabled[n - 2], nullptr);
        EXPECT_EQ(test::ProgramGrowthExponent(n), e) << n;
        EXPECT_EQ(olvref::TrendExponent(n), e) << n;
    }
    for (int n = 31; n <= 499; ++n) {
        EXPECT_EQ(test::ProgramGrowthExponent(n), 1.0 / (n - 1)) << n;
        EXPECT_EQ(olvref::TrendExponent(n), 1.0 / (n - 1)) << n;
    }
    // Whole runs at every length from 2 to 40 years and at 499: values rising
    // by 1.5 a year from 120, with the growth factor of each length's exponent.
    for (int n :
         {2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
          22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 499}) {
        std::vector<olvref::Answer> answers{"1600", std::to_string(1600 + n - 1)};
        for (int i = 0; i < n; ++i) answers.push_back(std::to_string(120 + 1.5 * i));
        const olvref::RunRecord r = SameTrend(answers);
        ASSERT_EQ(LinesOf(r, "Form1/Memo6").size(), 3u) << n;
        if (n == 499) continue;  // its sums are rounded; the records still agree
        // By hand: up to 40 years the sums and the trend are exact, so
        // K = ((120 + 1.5 (n - 1)) / 120)^e(n).
        const double k = std::pow((120 + 1.5 * (n - 1)) / 120, olvref::TrendExponent(n));
        EXPECT_NEAR(std::strtod(LinesOf(r, "Form1/Memo6")[0].c_str(), nullptr), k, 1e-12) << n;
    }
}

}  // namespace
}  // namespace olv
