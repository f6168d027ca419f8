// The reference runs on the worked examples with exact results, the grading
// by size, and every way a run can end early.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/reference/Reference.h"

namespace olvref {

// GoogleTest finds this through argument-dependent lookup in the namespace of Point. Moved into
// the unnamed namespace below it would not be found, and failures would print raw bytes.
void PrintTo(const Point& p, std::ostream* os) {
    *os << "{" << p.value << ", \"" << p.label << "\", " << p.colour << "}";
}

namespace {

using Lines = std::vector<std::string>;

// Makes every prompt answered; a cancelled prompt needs a std::nullopt in a list written out by
// hand.
std::vector<Answer> Texts(const std::vector<std::string>& texts) {
    return {texts.begin(), texts.end()};
}

// A target that was not written gives an empty list, so an emptiness check also covers a memo that
// has no entry in the map.
Lines LinesOf(const RunRecord& r, const std::string& target) {
    const auto it = r.lines.find(target);
    return it == r.lines.end() ? Lines{} : it->second;
}

std::vector<Point> PointsOf(const RunRecord& r, const std::string& target) {
    const auto it = r.points.find(target);
    return it == r.points.end() ? std::vector<Point>{} : it->second;
}

// The labels are indexed by position without a check, so there must be at least as many labels as
// values.
std::vector<Point> Plotted(const std::vector<double>& values, const Lines& labels,
                           std::uint32_t colour) {
    std::vector<Point> points;
    // Every point value is a stored single: 15 digits name it.
    for (std::size_t i = 0; i < values.size(); ++i)
        points.push_back({static_cast<float>(values[i]), labels[i], colour});
    return points;
}

// Returns the first text written under the name. The fallback is no number, so a missing edit
// fails a comparison instead of passing as an empty text.
std::string Edit(const RunRecord& r, const std::string& name) {
    for (const auto& [target, text] : r.edits)
        if (target == "Form2s/" + name) return text;
    return "(not written)";
}

constexpr const char* kRising = "Заболеваемость имеет тенденцию к повышению";
constexpr const char* kFalling = "Заболеваемость имеет тенденцию к снижению";

// --- Trend ---------------------------------------------------------------

TEST(ReferenceTrend, ThreeRisingYears) {
    // The points lie exactly on 8 + 2i, so the deviations are 0. The growth factor is (14/10)^0.5
    // with the tabled exponent for three years, and P = 18.32 falls in the class above 5. P is
    // stored as a single, so its later digits differ from those of K times 100 minus 100.
    const RunRecord r = TrendRun(Texts({"2000", "2002", "10", "12", "14"}), ".");
    EXPECT_FALSE(r.error);
    EXPECT_EQ(LinesOf(r, "Form1/Memo1"), (Lines{"2000", "2001", "2002"}));
    EXPECT_EQ(LinesOf(r, "Form1/Memo2"), (Lines{"10", "12", "14"}));
    EXPECT_EQ(LinesOf(r, "Form1/Memo3"), (Lines{"10", "12", "14"}));
    EXPECT_EQ(LinesOf(r, "Form1/Memo4"), (Lines{"0", "0", "0"}));
    EXPECT_EQ(LinesOf(r, "Form1/Memo5"), (Lines{"a=8", "b=2"}));
    EXPECT_EQ(LinesOf(r, "Form1/Memo6"),
              (Lines{"1.18321595661992", "темп прироста =", "18.3215961456299"}));
    EXPECT_EQ(LinesOf(r, "Form1/Memo7"), (Lines{kRising, "тенденция резко выраженая"}));
    const Lines years{"2000", "2001", "2002"};
    EXPECT_EQ(PointsOf(r, "Form1/Series1"), Plotted({10, 12, 14}, years, kRed));
    EXPECT_EQ(PointsOf(r, "Form1/Series2"), Plotted({10, 12, 14}, years, kGreen));
    // Two prompts for the years and one for each of the three values. The value prompts offer
    // their own year as the default, which the next two checks confirm for the first and the last.
    EXPECT_EQ(r.prompts.size(), 5u);
    EXPECT_EQ(r.prompts[2],
              (PromptShown{"Введите", "Введите заболеваемость за очередной год", "2000"}));
    EXPECT_EQ(r.prompts[4].defaultText, "2002");
    // Year by year: the four columns and both points of a year before the next year.
    EXPECT_EQ(std::vector<std::string>(r.order.begin(), r.order.begin() + 7),
              (Lines{"Form1/Memo1", "Form1/Memo2", "Form1/Memo3", "Form1/Memo4", "Form1/Series1",
                     "Form1/Series2", "Form1/Memo1"}));
}

TEST(ReferenceTrend, WorkedExamplesAndTheGradingBySize) {
    // The first case has the sums sx = 3, sy = 22, sxy = 32 and sxx = 5, so b = (32 - 33) / (5 -
    // 4.5) = -2 and a = (22 + 6) / 2 = 14. K is then 10/12.
    const struct {
        std::vector<std::string> answers;
        Lines equation, growth, conclusions;
    } cases[] = {
        // A falling trend of -16.7 % is graded by its size.
        {{"2000", "2001", "12", "10"},
         {"a=14", "b=-2"},
         {"0.833333333333333", "темп прироста =", "-16.6666660308838"},
         {kFalling, "тенденция резко выраженая"}},
        // Two years: the exponent 1, K is the ratio itself.
        {{"2000", "2001", "10", "12"},
         {"a=8", "b=2"},
         {"1.2", "темп прироста =", "20"},
         {kRising, "тенденция резко выраженая"}},
        // A flat trend: P exactly 0.
        {{"2000", "2003", "5", "5", "5", "5"},
         {"a=5", "b=0"},
         {"1", "темп прироста =", "0"},
         {kRising, "тенденция стабильная"}},
    };
    // The third answer, the first yearly value, names the failing case: 12, 10 and 5 differ
    // between the cases.
    for (const auto& c : cases) {
        const RunRecord r = TrendRun(Texts(c.answers), ".");
        EXPECT_FALSE(r.error) << c.answers[2];
        EXPECT_EQ(LinesOf(r, "Form1/Memo5"), c.equation);
        EXPECT_EQ(LinesOf(r, "Form1/Memo6"), c.growth);
        EXPECT_EQ(LinesOf(r, "Form1/Memo7"), c.conclusions);
    }
}

TEST(ReferenceTrend, AllDefaultsAndTheStoredSingleOfTwelvePointThree) {
    // Each cancelled prompt takes its default, so the period is 1999 to 2002 and the values are
    // the years themselves. They equal 1998 + i, which gives a = 1998 and b = 1 without deviation.
    const RunRecord defaults = TrendRun(
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}, ",");
    EXPECT_EQ(LinesOf(defaults, "Form1/Memo1"), (Lines{"1999", "2000", "2001", "2002"}));
    EXPECT_EQ(LinesOf(defaults, "Form1/Memo4"), (Lines{"0", "0", "0", "0"}));
    EXPECT_EQ(LinesOf(defaults, "Form1/Memo5"), (Lines{"a=1998", "b=1"}));
    EXPECT_EQ(LinesOf(defaults, "Form1/Memo7"), (Lines{kRising, "тенденция стабильная"}));
    // K = (2002/1999)^0.333333 by hand: 1.00049994...; shown with the comma.
    EXPECT_EQ(LinesOf(defaults, "Form1/Memo6")[0].substr(0, 7), "1,00049");

    // 12.3 has no exact binary form. The 15 digits shown expose the nearest single, which proves
    // that the value is stored as a single before it is written.
    const RunRecord r = TrendRun(Texts({"2000", "2001", "12.3", "14"}), ".");
    EXPECT_EQ(LinesOf(r, "Form1/Memo2"), (Lines{"12.3000001907349", "14"}));
    // The separator governs reading and writing alike: the same period typed with commas must give
    // the same digits with a comma.
    const RunRecord comma = TrendRun(Texts({"2000", "2001", "12,3", "14"}), ",");
    EXPECT_EQ(LinesOf(comma, "Form1/Memo2"), (Lines{"12,3000001907349", "14"}));
}

TEST(ReferenceTrend, RunsThatEndEarly) {
    // The prompt count shows where a run stopped. 1e39 fails as soon as it is stored, at the third
    // prompt, while two values of 3e38 each fit and fail only in their sum, after all four
    // prompts. A complete set of columns and coefficients takes 4 lines per year plus 2: 14 for
    // three years, 10 for two.
    const struct {
        std::vector<std::string> answers;
        const char* error;
        std::size_t prompts;
        std::size_t lines;  // lines written before the error
    } cases[] = {
        {{"19x9"}, "'19x9' is not a valid integer value", 1, 0},
        {{"2000", "2002", "10", "abc"}, "'abc' is not a valid floating point value", 4, 0},
        {{"2000", "2002", "10", "12,5"}, "'12,5' is not a valid floating point value", 4, 0},
        {{"2000", "2000", "10"}, "Invalid floating point operation", 3, 0},  // n = 1: b is 0/0
        {{"2002", "1999"}, "Invalid floating point operation", 2, 0},        // n <= 0
        {{"2000", "1999"}, "Invalid floating point operation", 2, 0},        // n = 0
        {{"2000", "2001", "1e39", "1"}, "Floating point overflow", 3, 0},
        {{"2000", "2001", "3e38", "3e38"}, "Floating point overflow", 4, 0},  // a sum
        {{"1", "500"}, "Период анализа не может превышать 499 лет", 2, 0},
        // T[1] = 0: the columns and coefficients are written, then T[n]/T[1].
        {{"2000", "2002", "0", "1", "2"}, "Floating point division by zero", 5, 14},
        {{"2000", "2001", "0", "0"}, "Invalid floating point operation", 4, 10},  // 0/0
    };
    for (const auto& c : cases) {
        const RunRecord r = TrendRun(Texts(c.answers), ".");
        EXPECT_EQ(r.error.value_or("none"), c.error) << c.answers.back();
        EXPECT_EQ(r.prompts.size(), c.prompts) << c.answers.back();
        // Counts the lines over all targets, so output in an unexpected memo is noticed as well.
        std::size_t lines = 0;
        for (const auto& [target, l] : r.lines) lines += l.size();
        EXPECT_EQ(lines, c.lines) << c.answers.back();
        // In each of these cases the run ends no later than the ratio of the last to the first
        // trend value, so neither the growth lines nor the conclusions may appear.
        EXPECT_TRUE(LinesOf(r, "Form1/Memo6").empty());
        EXPECT_TRUE(LinesOf(r, "Form1/Memo7").empty());
    }
    // With sy = 3 and sxy = 8 the slope is (8 - 6) / (14 - 12) = 1 and a = (3 - 6) / 3 = -1. The
    // first trend value is thus exactly 0, and the division that ends the run is 2/0.
    const RunRecord t1 = TrendRun(Texts({"2000", "2002", "0", "1", "2"}), ".");
    EXPECT_EQ(LinesOf(t1, "Form1/Memo5"), (Lines{"a=-1", "b=1"}));
    EXPECT_EQ(LinesOf(t1, "Form1/Memo3"), (Lines{"0", "1", "2"}));
}

TEST(ReferenceTrend, OppositeSignsAtTheEndsGiveNotANumber) {
    // T = -10, 0, 10: the ratio -1 has no real square root.
    const RunRecord r = TrendRun(Texts({"2000", "2002", "-10", "0", "10"}), ".");
    // The power itself raises only a notice and returns a not-a-number, which passes through the
    // scaling to Memo6. The run ends one step later, when the sign of P is tested for the
    // conclusion, which is why Memo7 stays empty.
    EXPECT_EQ(r.notices, (Lines{"pow: DOMAIN error"}));
    EXPECT_EQ(LinesOf(r, "Form1/Memo6"), (Lines{"NAN", "темп прироста =", "NAN"}));
    EXPECT_TRUE(LinesOf(r, "Form1/Memo7").empty());
    EXPECT_EQ(r.error.value_or("none"), "Invalid floating point operation");
}

TEST(ReferenceTrend, LongPeriodsUseTheNearestDoubleOfTheFraction) {
    std::vector<std::string> answers{"1990", "2020"};  // 31 years
    for (int i = 0; i < 31; ++i) answers.push_back(std::to_string(100 + i));
    const RunRecord r = TrendRun(Texts(answers), ".");
    EXPECT_FALSE(r.error);
    // T[1] = 100, T[31] = 130 exactly: K = 1.3^(1/30) = 1.0087838288776507
    // (30-digit decimal arithmetic), P = 0.878...: "стабильная".
    EXPECT_EQ(LinesOf(r, "Form1/Memo6")[0], "1.00878382887765");
    EXPECT_EQ(LinesOf(r, "Form1/Memo7"), (Lines{kRising, "тенденция стабильная"}));
    // These pin both sides of the switch. Up to 30 years the tabled decimal applies, so 30 gives
    // 0.03448275 and not 1/29; from 31 on the exponent is the quotient 1/(n - 1).
    EXPECT_EQ(TrendExponent(31), 1.0 / 30.0);
    EXPECT_EQ(TrendExponent(30), 0.03448275);
    EXPECT_EQ(TrendExponent(22), 0.04762);
    EXPECT_EQ(TrendExponent(499), 1.0 / 498.0);
}

TEST(ReferenceTrend, StrengthClassesAtTheirLimits) {
    // The next single after 1 must already fall in the second class, which fixes the limit to the
    // last bit. The cases -1 and -5 check that the sign plays no part in the grading.
    const float above1 = std::nextafter(1.0f, 2.0f);
    const struct {
        float p;
        const char* line;
    } cases[] = {
        {0, "тенденция стабильная"},         {1, "тенденция стабильная"},
        {-1, "тенденция стабильная"},        {above1, "тенденция слабо выраженая"},
        {1.1f, "тенденция слабо выраженая"}, {1.05f, "тенденция слабо выраженая"},
        {2, "тенденция слабо выраженая"},    {2.1f, "тенденция умеренно выраженая"},
        {3, "тенденция умеренно выраженая"}, {3.1f, "тенденция выраженая"},
        {5, "тенденция выраженая"},          {-5, "тенденция выраженая"},
        {5.1f, "тенденция резко выраженая"}, {-16.6666660308838f, "тенденция резко выраженая"},
    };
    for (const auto& c : cases) EXPECT_EQ(TrendStrengthOf(c.p), c.line) << c.p;
}

// --- Basic statistics ----------------------------------------------------

TEST(ReferenceBasicStatistics, OneTwoThreeFour) {
    const RunRecord r = BasicStatisticsRun(Texts({"1", "2", "3", "4", "STOP"}), ".");
    EXPECT_FALSE(r.error);
    // The whole list is compared, so the order of writing counts as well as the texts. By hand:
    // mean 2.5, raw moments 30/4 = 7.5, 100/4 = 25 and 354/4 = 88.5, central moments 1.25, 0 and
    // 2.5625. E is 2.5625 / 1.25^2 - 3 = -1.36, and Edit12 is 1.25 * 4/3 stored as a single.
    const std::vector<std::pair<std::string, std::string>> edits{
        {"Form2s/Edit13", "0"},
        {"Form2s/Edit14", "-1.36"},
        {"Form2s/Edit1", "7.5"},
        {"Form2s/Edit12", "1.66666662693024"},
        {"Form2s/Edit15", "0.717137165600636"},
        {"Form2s/Edit16", "0.581914373962646"},
        {"Form2s/Edit2", "25"},
        {"Form2s/Edit3", "88.5"},
        {"Form2s/Edit4", "2.5"},
        {"Form2s/Edit11", "1.11803398874989"},
        {"Form2s/Edit5", "1.25"},
        {"Form2s/Edit10", "1.25"},
        {"Form2s/Edit6", "0"},
        {"Form2s/Edit9", "4"},
        {"Form2s/Edit7", "2.5625"},
        {"Form2s/Edit8", "2.5"},
        {"Form2s/Edit17", "1"},
        {"Form2s/Edit18", "4"},
    };
    EXPECT_EQ(r.edits, edits);
    // |E| = 1.36 >= W: departs from the normal law.
    EXPECT_EQ(LinesOf(r, "Form2s/Memo1"),
              (Lines{"Закон распределения чисел можно отличным от нормального"}));
    const Lines labels{"1", "2", "3", "4"};
    EXPECT_EQ(PointsOf(r, "Form2s/Series1"), Plotted({1, 2, 3, 4}, labels, kRed));
    // Series2 and Series3 both carry the deviations from the mean 2.5, while Series1 has the
    // values as typed.
    EXPECT_EQ(PointsOf(r, "Form2s/Series2"), Plotted({-1.5, -0.5, 0.5, 1.5}, labels, kRed));
    EXPECT_EQ(PointsOf(r, "Form2s/Series3"), Plotted({-1.5, -0.5, 0.5, 1.5}, labels, kRed));
    // The prompt that received STOP is recorded too. Its default is the number of the value being
    // asked for, here the fifth.
    EXPECT_EQ(r.prompts.back(), (PromptShown{"введите очередное значение",
                                             "введите STOP чтобы закончить ввод", "5"}));
}

TEST(ReferenceBasicStatistics, WorkedSamples) {
    // For 1, 2, 3, 10 the mean is 4 and the deviations are -3, -2, -1 and 6. M2 = 50/4 = 12.5, M3
    // = 180/4 = 45 and M4 = 1394/4 = 348.5, so A = 45 / 12.5^1.5 = 1.01823 and E = 348.5 / 156.25
    // - 3 = -0.7696. In the third sample M2 = 3 and M4 = 162/6 = 27 make both A and E exactly 0,
    // and there the normal verdict is expected twice.
    const struct {
        std::vector<std::string> values;
        const char* m1;
        const char* m2Central;
        const char* a;
        const char* e;
        Lines conclusion;
    } cases[] = {
        {{"1", "2", "3", "10"},
         "4",
         "12.5",
         "1.01823377609253",
         "-0.7696",
         {"Закон распределения чисел можно отличным от нормального"}},
        // The mirror image: judged by magnitude, the same verdict.
        {{"1", "8", "9", "10"},
         "7",
         "12.5",
         "-1.01823377609253",
         "-0.7696",
         {"Закон распределения чисел можно отличным от нормального"}},
        {{"-3", "0", "0", "0", "0", "3"},
         "0",
         "3",
         "0",
         "0",
         {"Закон распределения чисел можно считать нормальным",
          "Закон распределения чисел можно считать нормальным"}},
        // Worked by exact rational arithmetic with each rounding point emulated
        // (tests/reference/hand_check.py); two-pass by hand: M2 = 11.04,
        // A = -53.088 / 11.04^1.5 = -1.44725, E = 388.4352 / 121.8816 - 3 = 0.18699.
        {{"1", "9", "9", "9", "10"},
         "7.59999990463257",
         "11.039999961853",
         "-1.44724678993225",
         "0.186985888007611",
         {"Закон распределения чисел можно отличным от нормального"}},
        // Body temperatures typed with one decimal, by the same emulation.
        {{"36.6", "37.1", "35.9", "36.4", "36.8"},
         "36.560001373291",
         "0.16239906847477",
         "-0.367451459169388",
         "-0.886126455641383",
         // N = 5: U4 = sqrt(720 / 1280) = 0.75, and |E| >= 0.375.
         {"Закон распределения чисел можно отличным от нормального"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> answers = c.values;
        answers.push_back("STOP");
        const RunRecord r = BasicStatisticsRun(Texts(answers), ".");
        EXPECT_FALSE(r.error);
        // The second value labels a failure because it differs in each sample, whereas three of
        // them start with 1. Edit4 and Edit8 must show the same mean, and Edit5 and Edit10 the
        // same central moment.
        EXPECT_EQ(Edit(r, "Edit4"), c.m1) << c.values[1];
        EXPECT_EQ(Edit(r, "Edit8"), c.m1);
        EXPECT_EQ(Edit(r, "Edit5"), c.m2Central) << c.values[1];
        EXPECT_EQ(Edit(r, "Edit10"), c.m2Central);
        EXPECT_EQ(Edit(r, "Edit13"), c.a) << c.values[1];
        EXPECT_EQ(Edit(r, "Edit14"), c.e) << c.values[1];
        EXPECT_EQ(LinesOf(r, "Form2s/Memo1"), c.conclusion) << c.values[1];
    }
    // The fields that the table leaves out: the third and fourth central moments, and the variance
    // over n - 1, 50/3 rounded to a single.
    const RunRecord r = BasicStatisticsRun(Texts({"1", "2", "3", "10", "STOP"}), ".");
    EXPECT_EQ(Edit(r, "Edit6"), "45");
    EXPECT_EQ(Edit(r, "Edit7"), "348.5");
    EXPECT_EQ(Edit(r, "Edit12"), "16.6666660308838");
}

TEST(ReferenceBasicStatistics, RunsThatEndEarly) {
    // The number of Series1 points tells how far a run came. A text that cannot be read leaves no
    // points even after a valid value, so plotting starts once entry has ended; an overflow in the
    // sums comes after the points. The fourth power of 5e9 is 6.25e38, above the single range. For
    // -3e9 and 3e9 it is 8.1e37, which fits, but their distance 6e9 gives 1.296e39.
    const struct {
        std::vector<std::string> answers;
        const char* error;
        std::size_t series1;
    } cases[] = {
        {{"STOP"}, "Invalid floating point operation", 0},                 // m1 = 0/0
        {{"7", "STOP"}, "Invalid floating point operation", 1},            // D0 = 0/0
        {{"5", "5", "5", "STOP"}, "Invalid floating point operation", 3},  // A = 0/0
        {{"1.1", "1.1", "STOP"}, "Invalid floating point operation", 2},
        {{"1", "5e9", "STOP"}, "Floating point overflow", 2},     // S4 beyond the single range
        {{"-3e9", "3e9", "STOP"}, "Floating point overflow", 2},  // the shifted fourth power
        {{"1", "stop"}, "'stop' is not a valid floating point value", 0},
        {{" STOP"}, "' STOP' is not a valid floating point value", 0},
        {{"4e38"}, "Floating point overflow", 0},
    };
    for (const auto& c : cases) {
        const RunRecord r = BasicStatisticsRun(Texts(c.answers), ".");
        EXPECT_EQ(r.error.value_or("none"), c.error) << c.answers[0];
        EXPECT_EQ(PointsOf(r, "Form2s/Series1").size(), c.series1) << c.answers[0];
        // The results are written only when they are all computed, so a run that faults leaves no
        // edit, no verdict and no deviations.
        EXPECT_TRUE(r.edits.empty()) << c.answers[0];
        EXPECT_TRUE(LinesOf(r, "Form2s/Memo1").empty());
        EXPECT_TRUE(PointsOf(r, "Form2s/Series2").empty());
    }
}

TEST(ReferenceBasicStatistics, EntryDefaultsCancelAndTheFullSample) {
    // A cancelled entry is a value, not the end of input: it takes the running number offered as
    // the default. Only the text STOP ends the entry.
    const RunRecord cancelled =
        BasicStatisticsRun({std::nullopt, std::nullopt, std::nullopt, "STOP"}, ".");
    EXPECT_EQ(PointsOf(cancelled, "Form2s/Series1"), Plotted({1, 2, 3}, {"1", "2", "3"}, kRed));
    // No STOP is supplied, so the run must end by itself once 499 values are in. The defaults 1 to
    // 499 have the mean 250.
    const RunRecord full = BasicStatisticsRun(std::vector<Answer>(499, std::nullopt), ".");
    EXPECT_FALSE(full.error);
    EXPECT_EQ(full.prompts.size(), 499u);
    EXPECT_EQ(PointsOf(full, "Form2s/Series3").size(), 499u);
    EXPECT_EQ(Edit(full, "Edit9"), "499");
    EXPECT_EQ(Edit(full, "Edit4"), "250");
    EXPECT_EQ(Edit(full, "Edit18"), "499");
    // 0.1 typed is stored as the nearest single.
    const RunRecord tenth = BasicStatisticsRun(Texts({"0,1", "0,2", "STOP"}), ",");
    EXPECT_EQ(Edit(tenth, "Edit17"), "0,100000001490116");
}

TEST(ReferenceBasicStatistics, NormalityAtItsLimits) {
    // N = 10: U3 = sqrt(54/143), U4 = sqrt(24*10*8*7/(81*13*15)).
    const double u3 = std::sqrt(54.0 / 143.0), u4 = std::sqrt(13440.0 / 15795.0);
    // The limits are half of U3 and half of U4, rounded to single: about 0.307 and 0.461. The
    // value on the limit counts as a departure and the next one below it as normal, so both the
    // rounding of the limit and the inclusive comparison are fixed here.
    const float v = static_cast<float>(0.5 * u3);
    const float w = static_cast<float>(0.5 * u4);
    const char* departs = "Закон распределения чисел можно отличным от нормального";
    const char* normal = "Закон распределения чисел можно считать нормальным";
    EXPECT_EQ(NormalityOf(std::nextafter(v, 0.0f), 0, u3, u4), normal);
    EXPECT_EQ(NormalityOf(v, 0, u3, u4), departs);
    EXPECT_EQ(NormalityOf(-v, 0, u3, u4), departs);
    // E is stepped in double precision while A is stepped in single, so the two arguments are
    // approached as closely as their own types allow.
    EXPECT_EQ(NormalityOf(0, std::nextafter(static_cast<double>(w), 0.0), u3, u4), normal);
    EXPECT_EQ(NormalityOf(0, w, u3, u4), departs);
    EXPECT_EQ(NormalityOf(0, -static_cast<double>(w), u3, u4), departs);
    // E against the half of U4, not the whole.
    EXPECT_EQ(NormalityOf(0, 0.75 * u4, u3, u4), departs);
}

// --- Regression ----------------------------------------------------------

std::vector<Answer> Pairs(const std::vector<std::pair<std::string, std::string>>& pairs) {
    // The answers alternate x and y, as the prompts do. STOP is recognised where an x is expected;
    // given for a y it would be read as a number and fault.
    std::vector<Answer> answers;
    for (const auto& [x, y] : pairs) {
        answers.push_back(x);
        answers.push_back(y);
    }
    answers.push_back("STOP");
    return answers;
}

// Memo3 holds groups of five lines: r, a, b, the name of the dependence and a rule of dashes. The
// linear model therefore starts at 0 and the formulas at 5, 10, 15, 20 and 25. A listing that is
// too short gives an empty block, so the comparison fails without reading past the end.
Lines Block(const RunRecord& r, std::size_t first) {
    const Lines all = LinesOf(r, "Form3/Memo3");
    if (all.size() < first + 3) return {};
    return Lines(all.begin() + static_cast<long>(first),
                 all.begin() + static_cast<long>(first) + 3);
}

TEST(ReferenceRegression, TheLinearModelsWorkedExamples) {
    // In the second case the means are 3 and 4, with Sxy = 6, Sxx = 10 and Syy = 6, so a = 0.6, b
    // = 4 - 1.8 = 2.2 and r = 6 / sqrt(60) = 0.7746. In the last case exact arithmetic would give
    // 1, 3 and 0; the stored singles leave a b of 2^-23, small enough to be shown with an
    // exponent.
    const struct {
        std::vector<std::pair<std::string, std::string>> pairs;
        Lines rab;
    } cases[] = {
        {{{"1", "2"}, {"2", "4"}, {"3", "6"}}, {"r=1", "a=2", "b=0"}},
        {{{"1", "2"}, {"2", "4"}, {"3", "5"}, {"4", "4"}, {"5", "5"}},
         {"r=0.774596631526947", "a=0.600000023841858", "b=2.20000004768372"}},
        {{{"0.5", "7"}, {"1.5", "5"}, {"2.5", "4"}, {"3.5", "1"}},
         {"r=-0.981155812740326", "a=-1.89999997615814", "b=8.05000019073486"}},
        // Without an exact binary form: the digits of the shifted sums.
        {{{"0.1", "0.3"}, {"0.2", "0.6"}, {"0.3", "0.9"}, {"0.4", "1.2"}},
         {"r=0.99999988079071", "a=2.99999952316284", "b=1.19209289550781E-7"}},
    };
    for (const auto& c : cases) {
        // The error is left unchecked because a later formula may fault: in the first case x / y
        // is 0.5 for each pair, which leaves formula 3 with 0/0. The linear block is already in
        // the record by then.
        const RunRecord r = RegressionRun(Pairs(c.pairs), ".");
        EXPECT_EQ(Block(r, 0), c.rab) << c.pairs[0].second;
        EXPECT_EQ(LinesOf(r, "Form3/Memo3")[3], "Линейной зависимости");
        EXPECT_EQ(LinesOf(r, "Form3/Memo3")[4], "--------------------");
    }
    const RunRecord r =
        RegressionRun(Pairs({{"1.5", "10.1"}, {"2.5", "20.2"}, {"3.5", "30.3"}}), ".");
    // Rounding to singles lifts r one step above 1, and it is shown as it is, without being
    // limited to 1.
    EXPECT_EQ(LinesOf(r, "Form3/Memo3")[0], "r=1.00000011920929");
}

TEST(ReferenceRegression, DefaultsListMomentsOfXAndY) {
    std::vector<Answer> answers(6, std::nullopt);
    answers.push_back("STOP");
    const RunRecord r = RegressionRun(answers, ".");
    EXPECT_EQ(Block(r, 0), (Lines{"r=1", "a=1", "b=0"}));
    // About the first value 1 the central moments come from t1 = 1 and
    // t2 = single(5/3): M2 = single(5/3) - 1, M3 = 2^-23, worked by exact
    // rational arithmetic (tests/reference/hand_check.py); U3 = sqrt(1/2).
    const Lines moments{"m1=2",
                        "m2=4.66666650772095",
                        "m3=12",
                        "m4=32.6666679382324",
                        "M2=0.666666626930237",
                        "M3=1.19209289550781E-7",
                        "M4=0.666666269302368",
                        "D=0.666666626930237",
                        "D0=0.999999940395355",
                        "A=2.19001464074609E-7",
                        "E=-1.50000071525583",
                        "U3=0.707106781186548",
                        "U4=0"};
    // Both lists are the same because the defaults make x and y equal; the test cannot tell which
    // memo belongs to which variable.
    EXPECT_EQ(LinesOf(r, "Form3/Memo1"), moments);
    EXPECT_EQ(LinesOf(r, "Form3/Memo2"), moments);
    const Lines labels{"1", "2", "3"};
    EXPECT_EQ(PointsOf(r, "Form3/Series1"), Plotted({1, 2, 3}, labels, kRed));
    EXPECT_EQ(PointsOf(r, "Form3/Series3"), Plotted({1, 2, 3}, labels, kRed));
    EXPECT_EQ(PointsOf(r, "Form3/Series2"), Plotted({1, 2, 3}, labels, kGreen));
    EXPECT_EQ(r.prompts[1], (PromptShown{"Введите очередное значение Y", "Введите Y", "1"}));
    // Formula 3 meets v = x / y = 1 for every pair: Cvv = 0, r = 0/0.
    EXPECT_EQ(LinesOf(r, "Form3/Memo3").size(), 15u);
    EXPECT_EQ(r.error.value_or("none"), "Invalid floating point operation");
}

TEST(ReferenceRegression, TheFormulasWorkedExamples) {
    // x = 1, 2, 4 with y = 5, 3, 2: formula 1 with the shifted sums' digits, formula 2 exact.
    const RunRecord r = RegressionRun(Pairs({{"1", "5"}, {"2", "3"}, {"4", "2"}}), ".");
    EXPECT_FALSE(r.error);
    EXPECT_EQ(Block(r, 5),
              (Lines{"r=0.992064595222473", "a=0.0976190641522408", "b=0.116666615009308"}));
    EXPECT_EQ(LinesOf(r, "Form3/Memo3")[8], " зависимость 1/(ax+b)");
    const Lines labels{"1", "2", "4"};
    // The curve values come from the rounded coefficients: at x = 1 it is 1 / (0.097619 +
    // 0.116667) = 4.66667, not the typed 5.
    EXPECT_EQ(PointsOf(r, "Form3/Series5"),
              Plotted({4.66666746139526, 3.2061071395874, 1.97183096408844}, labels, kYellow));
    EXPECT_EQ(Block(r, 10), (Lines{"r=1", "a=4", "b=1"}));
    EXPECT_EQ(LinesOf(r, "Form3/Memo3")[13], " зависимость b+a/x");
    EXPECT_EQ(PointsOf(r, "Form3/Series6"), Plotted({5, 3, 2}, labels, kBlue));

    // Here x / y is 2, 4 and 8, which is x + 1, so the fitted line has a = b = 1 and the curve x /
    // (x + 1) returns the typed values.
    const RunRecord f3 = RegressionRun(Pairs({{"1", "0.5"}, {"3", "0.75"}, {"7", "0.875"}}), ".");
    EXPECT_EQ(Block(f3, 15), (Lines{"r=1", "a=1", "b=1"}));
    EXPECT_EQ(PointsOf(f3, "Form3/Series4"), Plotted({0.5, 0.75, 0.875}, {"1", "3", "7"}, kWhite));

    const RunRecord f4 =
        RegressionRun(Pairs({{"1", "10"}, {"2", "100"}, {"3", "1000"}, {"4", "10000"}}), ".");
    // The logarithms 1 to 4 lie on a line with slope 1 and intercept 0. The block shows these
    // raised back as powers of ten: a = 10 and b = 1.
    EXPECT_EQ(Block(f4, 20), (Lines{"r=1", "a=10", "b=1"}));
    EXPECT_EQ(LinesOf(f4, "Form3/Memo3")[23], " зависимость b*aEx");
    EXPECT_EQ(PointsOf(f4, "Form3/Series7"),
              Plotted({10, 100, 1000, 10000}, {"1", "2", "3", "4"}, kGray));
    EXPECT_EQ(LinesOf(f4, "Form3/Memo3")[28], " зависимость b*eEax");
    // Index 29 is the closing rule of the sixth and last block, so reading it also shows that the
    // run went through all the formulas.
    EXPECT_EQ(LinesOf(f4, "Form3/Memo3")[29], "--------------------");
}

TEST(ReferenceRegression, RunsThatEndEarly) {
    // A zero x: formula 1 completes, formula 2 divides by it.
    const RunRecord zeroX = RegressionRun(Pairs({{"0", "1"}, {"1", "0.5"}, {"3", "0.25"}}), ".");
    EXPECT_EQ(zeroX.error.value_or("none"), "Floating point division by zero");
    // 1/y is 1, 2 and 4 for x = 0, 1 and 3, which is x + 1, so formula 1 is exact. The ten lines
    // counted below are the linear block and this one; formula 2 adds nothing because 1/0 faults
    // first.
    EXPECT_EQ(Block(zeroX, 5), (Lines{"r=1", "a=1", "b=1"}));
    EXPECT_EQ(PointsOf(zeroX, "Form3/Series5"), Plotted({1, 0.5, 0.25}, {"0", "1", "3"}, kYellow));
    EXPECT_EQ(LinesOf(zeroX, "Form3/Memo3").size(), 10u);

    // A zero y: the linear model, the listings and its curve, then nothing.
    const RunRecord zeroY = RegressionRun(Pairs({{"1", "0"}, {"2", "1"}, {"3", "3"}}), ".");
    EXPECT_EQ(zeroY.error.value_or("none"), "Floating point division by zero");
    // Formula 1 needs 1/y and faults before its first line, leaving the linear block alone. The 13
    // lines in Memo2 are one complete list of moments.
    EXPECT_EQ(LinesOf(zeroY, "Form3/Memo3").size(), 5u);
    EXPECT_EQ(LinesOf(zeroY, "Form3/Memo2").size(), 13u);
    EXPECT_EQ(PointsOf(zeroY, "Form3/Series2").size(), 3u);

    // One negative y: formulas 1 to 3 complete; the logarithms' notices.
    const RunRecord negative = RegressionRun(Pairs({{"1", "2"}, {"2", "-1"}, {"3", "5"}}), ".");
    // One notice from each logarithm: log10 for formula 4 and the natural one for formula 5. The
    // not-a-number is then carried through the arithmetic without a fault, so the run completes
    // and shows r as NAN.
    EXPECT_EQ(negative.notices, (Lines{"log10: DOMAIN error", "log: DOMAIN error"}));
    EXPECT_FALSE(negative.error);
    EXPECT_EQ(LinesOf(negative, "Form3/Memo3")[20], "r=NAN");

    // No point is plotted when STOP arrives at a y, since plotting waits for the end of entry.
    // Equal x values leave 0/0 in the linear model, with 1.1 checking that rounding in the sums
    // does not produce a false spread. The overflow case fails in the moments, after both pairs
    // are plotted.
    const struct {
        std::vector<Answer> answers;
        const char* error;
        std::size_t points;
    } cases[] = {
        {{"STOP"}, "Invalid floating point operation", 0},
        {{"1", "1", "STOP"}, "Invalid floating point operation", 1},
        {{"1.1", "1", "1.1", "2", "1.1", "3", "STOP"}, "Invalid floating point operation", 3},
        {{"1", "STOP"}, "'STOP' is not a valid floating point value", 0},
        {{"1", "2", "5e9", "3", "STOP"}, "Floating point overflow", 2},
    };
    for (const auto& c : cases) {
        const RunRecord r = RegressionRun(c.answers, ".");
        // The number of answers names the failing case; it is different in each of them.
        EXPECT_EQ(r.error.value_or("none"), c.error) << c.answers.size();
        EXPECT_EQ(PointsOf(r, "Form3/Series1").size(), c.points) << c.answers.size();
        EXPECT_TRUE(LinesOf(r, "Form3/Memo3").empty()) << c.answers.size();
    }

    // 10^a beyond the single range: after formula 4's "r=" line.
    const RunRecord steep =
        RegressionRun(Pairs({{"0", "1"}, {"0.01", "10"}, {"0.02", "100"}}), ".");
    // The zero x ends this run in formula 2, before the steep power is reached. The second data
    // set moves x away from 0 to get there.
    EXPECT_EQ(steep.error.value_or("none"),
              "Floating point division by zero");  // x = 0 in formula 2
    const RunRecord steep2 =
        RegressionRun(Pairs({{"0.1", "1"}, {"0.11", "10"}, {"0.12", "100"}}), ".");
    // log10 of y rises by 1 for each 0.01 of x, so the slope is 100 and a would be 10^100. The
    // logarithmic fit itself succeeds, so "r=1" is written and is the last line when storing a
    // overflows.
    EXPECT_EQ(steep2.error.value_or("none"), "Floating point overflow");
    EXPECT_EQ(LinesOf(steep2, "Form3/Memo3").back(), "r=1");
}

// --- Digits the program's own tests took from the program ------------------
// The reference makes the same digits of the same answers, so those tests'
// expectations rest on two independent computations.

TEST(ReferenceRecheck, TrendDigitsOfTheProgramsTests) {
    // The mean is about 12.7667 and the slope 0.85, so a is about 11.0667. The noise in the later
    // digits comes from the single-precision sums and shows their order of rounding.
    const RunRecord r = TrendRun(Texts({"2000", "2002", "12.3", "12", "14"}), ".");
    EXPECT_EQ(LinesOf(r, "Form1/Memo3"),
              (Lines{"11.9166641235352", "12.7666664123535", "13.6166687011719"}));
    EXPECT_EQ(LinesOf(r, "Form1/Memo4"),
              (Lines{"0.383336067199707", "-0.766666412353516", "0.383331298828125"}));
    EXPECT_EQ(LinesOf(r, "Form1/Memo5"), (Lines{"a=11.0666618347168", "b=0.850002288818359"}));
    EXPECT_EQ(LinesOf(r, "Form1/Memo6"),
              (Lines{"1.06895170949825", "темп прироста =", "6.89517116546631"}));

    // Completes the check on the first characters of K in the test of the defaults: the full
    // digits depend on the exponent being 0.333333 and not 1/3.
    const RunRecord defaults = TrendRun(std::vector<Answer>(6, std::nullopt), ".");
    EXPECT_EQ(LinesOf(defaults, "Form1/Memo6"),
              (Lines{"1.00049999958319", "темп прироста =", "0.0499999597668648"}));

    const RunRecord forty = TrendRun(
        [] {
            std::vector<Answer> a{"1980", "2019"};
            // Two years plus 40 cancelled prompts. Forty years lie beyond the table, so the
            // exponent is the double nearest 1/39.
            a.resize(42, std::nullopt);
            return a;
        }(),
        ".");
    EXPECT_EQ(LinesOf(forty, "Form1/Memo5"), (Lines{"a=1979", "b=1"}));
    EXPECT_EQ(LinesOf(forty, "Form1/Memo6"),
              (Lines{"1.00050026597911", "темп прироста =", "0.0500265993177891"}));

    std::vector<Answer> long499{"1500", "1998"};
    // Two years plus 499 values, the longest period accepted. Exact arithmetic would give a = 1499
    // and b = 1. The sum of squares reaches 41541750, above 2^24, where a single no longer holds
    // each integer, so the running sums drift and the line misses the values by about 0.0016 at
    // both ends.
    long499.resize(501, std::nullopt);
    const RunRecord longest = TrendRun(long499, ".");
    const Lines trend = LinesOf(longest, "Form1/Memo3");
    ASSERT_EQ(trend.size(), 499u);
    EXPECT_EQ(Lines(trend.begin(), trend.begin() + 3),
              (Lines{"1499.99841308594", "1500.99841308594", "1501.99841308594"}));
    EXPECT_EQ(trend.back(), "1998.00158691406");
    EXPECT_EQ(LinesOf(longest, "Form1/Memo4").back(), "-0.0015869140625");
    EXPECT_EQ(LinesOf(longest, "Form1/Memo5"), (Lines{"a=1498.99841308594", "b=1.00000631809235"}));
    EXPECT_EQ(LinesOf(longest, "Form1/Memo6"),
              (Lines{"1.00057583525623", "темп прироста =", "0.0575835257768631"}));
}

TEST(ReferenceRecheck, KernelAndMomentDigitsOfTheProgramsTests) {
    const RunRecord r =
        RegressionRun(Pairs({{"1.5", "10.1"}, {"2.5", "20.2"}, {"3.5", "30.3"}}), ".");
    // The same data as in the linear examples, now with the coefficients: 10.1 * 1.5 - 5.05 =
    // 10.1.
    EXPECT_EQ(Block(r, 0),
              (Lines{"r=1.00000011920929", "a=10.1000003814697", "b=-5.05000162124634"}));

    const RunRecord right =
        BasicStatisticsRun(Texts({"1", "2", "3", "3", "3", "3", "5", "STOP"}), ".");
    // The mean is 20/7, shown as its nearest single. The sample is skewed mildly enough to stay
    // below both limits, so one line with the normal verdict is expected.
    EXPECT_EQ(Edit(right, "Edit4"), "2.85714292526245");
    EXPECT_EQ(LinesOf(right, "Form2s/Memo1"),
              (Lines{"Закон распределения чисел можно считать нормальным"}));
    const RunRecord left =
        BasicStatisticsRun(Texts({"1", "3", "3", "3", "3", "4", "5", "STOP"}), ".");
    EXPECT_EQ(Edit(left, "Edit8"), "3.14285707473755");
    EXPECT_EQ(LinesOf(left, "Form2s/Memo1"),
              (Lines{"Закон распределения чисел можно считать нормальным"}));
    // The expected deviations are written out in full because each is the exact difference between
    // a typed value and the mean stored as a single, 3.142857074737548828125. Using the true 22/7
    // would give other singles.
    EXPECT_EQ(PointsOf(left, "Form2s/Series2"),
              Plotted({-2.142857074737548828125, -0.142857074737548828125, -0.142857074737548828125,
                       -0.142857074737548828125, -0.142857074737548828125, 0.857142925262451171875,
                       1.857142925262451171875},
                      {"1", "2", "3", "4", "5", "6", "7"}, kRed));
    const RunRecord two = BasicStatisticsRun(Texts({"1", "2", "STOP"}), ".");
    EXPECT_EQ(Edit(two, "Edit5"), "0.25");
    // With deviations of -0.5 and 0.5, M4 / M2^2 = 0.0625 / 0.0625 = 1, so E = -2. U4 has the
    // factor n - 2 and is 0 for two values, so its half is 0 as well and the verdict is a
    // departure.
    EXPECT_EQ(Edit(two, "Edit14"), "-2");
    EXPECT_EQ(Edit(two, "Edit15"), "0.632455532033676");
    EXPECT_EQ(Edit(two, "Edit16"), "0");
    EXPECT_EQ(LinesOf(two, "Form2s/Memo1"),
              (Lines{"Закон распределения чисел можно отличным от нормального"}));
}

}  // namespace
}  // namespace olvref
