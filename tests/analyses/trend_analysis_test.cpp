// The trend run without a window: the prompts it shows, every line and point
// it writes, the grading of the rate of increase and the errors that end it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "analyses/TrendAnalysis.h"
#include "core/Conversions.h"
#include "core/Exception.h"
#include "tests/support/Recorders.h"
#include "tests/support/ScriptedPrompt.h"

namespace olv {
namespace {

using test::ScriptedPrompt;
using Answers = std::vector<ScriptedPrompt::Answer>;
using Lines = std::vector<std::string>;

struct Point {
    double value;
    std::string label;
    Colour colour;
    // Memberwise equality lets whole series be compared with EXPECT_EQ. Values are compared
    // exactly, so expected points that are not whole numbers have to be given as the single the
    // run produces.
    bool operator==(const Point&) const = default;
};

// GoogleTest finds this overload through the argument's namespace and uses it to show points in
// failure messages.
void PrintTo(const Point& p, std::ostream* os) {
    *os << "{" << p.value << ", \"" << p.label << "\", " << p.colour << "}";
}

// Everything a run wrote, column by column.
struct Written {
    Lines years, actual, trend, deviation, equation, growth, conclusions;
    std::vector<Point> actualSeries, trendSeries;
};

// The points of a series: value and label, in the series' colour.
std::vector<Point> Points(Colour colour, const std::vector<std::pair<double, std::string>>& rows) {
    std::vector<Point> points;
    for (const auto& [value, label] : rows) points.push_back({value, label, colour});
    return points;
}

// All checks are EXPECT, so one differing column does not hide the state of the others.
void ExpectWritten(const Written& expected, const Written& actual) {
    EXPECT_EQ(expected.years, actual.years) << "Memo1";
    EXPECT_EQ(expected.actual, actual.actual) << "Memo2";
    EXPECT_EQ(expected.trend, actual.trend) << "Memo3";
    EXPECT_EQ(expected.deviation, actual.deviation) << "Memo4";
    EXPECT_EQ(expected.equation, actual.equation) << "Memo5";
    EXPECT_EQ(expected.growth, actual.growth) << "Memo6";
    EXPECT_EQ(expected.conclusions, actual.conclusions) << "Memo7";
    EXPECT_EQ(expected.actualSeries, actual.actualSeries) << "Series1";
    EXPECT_EQ(expected.trendSeries, actual.trendSeries) << "Series2";
}

class TrendRun : public ::testing::Test {
protected:
    // The separator is set outside the fixture and one test changes it to a comma, so each test
    // starts by putting the point back.
    void SetUp() override { SetDecimalSeparator("."); }

    // The callbacks append to this fixture's out, so they must not be used after it is gone. The
    // initializers follow the field order of TrendOutput; the line sinks share one closure type,
    // so the compiler would not notice two of them swapped.
    TrendOutput Sinks() {
        auto into = [](Lines& lines) {
            // Capturing the reference parameter by reference binds to the vector in out itself, so
            // the callback stays valid after into has returned.
            return [&lines](const std::string& l) { lines.push_back(l); };
        };
        auto onto = [](std::vector<Point>& points) {
            return [&points](double v, const std::string& l, Colour c) {
                points.push_back({v, l, c});
            };
        };
        return {into(out.years),       into(out.actual),       into(out.trend),
                into(out.deviation),   into(out.equation),     into(out.growth),
                into(out.conclusions), onto(out.actualSeries), onto(out.trendSeries)};
    }

    // Runs once with the answers; returns the message of the error that
    // ended the run, empty when it ran to its end.
    std::string Run(const Answers& answers) {
        prompt.reset();  // its destructor uninstalls the responder
        // Were the old prompt still alive here, it would be destroyed only after the new one had
        // been built, and its destructor would take away the new responder.
        prompt = std::make_unique<ScriptedPrompt>(answers);
        try {
            // The sinks only append and nothing here clears out, so a test that runs more than
            // once and checks the columns again has to reset out itself.
            RunTrendAnalysis(*prompt, Sinks());
        } catch (const Exception& e) {
            return e.Message();
        }
        return {};
    }

    Written out;
    test::NoticeRecorder notices;
    std::unique_ptr<ScriptedPrompt> prompt;
};

// As an answer, Cancel makes the run use the prompt's default text. For a value prompt that is the
// year, so a period answered only with Cancel has the data 1999, 2000 and so on.
const auto Cancel = ScriptedPrompt::Cancel;
constexpr const char* kRising = "Заболеваемость имеет тенденцию к повышению";
constexpr const char* kFalling = "Заболеваемость имеет тенденцию к снижению";
constexpr const char* kIncrease = "темп прироста =";

TEST_F(TrendRun, AsksForThePeriodThenOneValuePerYearWithTheYearAsDefault) {
    // Six answers: two for the period, then one for each of the four years 1999 to 2002.
    EXPECT_EQ("", Run({Cancel, Cancel, Cancel, Cancel, Cancel, Cancel}));

    const std::vector<std::vector<std::string>> expected = {
        {"Введите", "Введите с какого года производить анализ", "1999"},
        {"Введите", "Введите по какой года производить анализ", "2002"},
        {"Введите", "Введите заболеваемость за очередной год", "1999"},
        {"Введите", "Введите заболеваемость за очередной год", "2000"},
        {"Введите", "Введите заболеваемость за очередной год", "2001"},
        {"Введите", "Введите заболеваемость за очередной год", "2002"},
    };
    // The sizes must agree before the loop, which indexes the recorded calls by the expected ones.
    ASSERT_EQ(expected.size(), prompt->Calls().size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i][0], prompt->Calls()[i].caption);
        EXPECT_EQ(expected[i][1], prompt->Calls()[i].prompt);
        EXPECT_EQ(expected[i][2], prompt->Calls()[i].defaultText);
    }
}

struct WorkedExample {
    // Becomes the suffix of the test's name, so it must be unique in its table and a valid test
    // name without spaces.
    const char* name;
    Answers answers;
    Written written;
};

void PrintTo(const WorkedExample& w, std::ostream* os) { *os << w.name; }

class TrendWorkedExample : public TrendRun, public ::testing::WithParamInterface<WorkedExample> {};

TEST_P(TrendWorkedExample, WritesEveryLineAndPoint) {
    EXPECT_EQ("", Run(GetParam().answers));
    // No answer may be left over, otherwise the run asked for fewer values than the period has
    // years.
    EXPECT_EQ(0u, prompt->Unused());
    ExpectWritten(GetParam().written, out);
    EXPECT_TRUE(notices.notices.empty());
}

// In each example the trend is a + b * t with t counted from 1, and the deviation is the actual
// value minus the trend. K is the last trend value over the first, raised to 1/(n - 1), and P is
// (K - 1) * 100. For 10, 12, 14 this gives 8 + 2 * 1 = 10, K = 1.4^0.5 = 1.18321595661992 and P =
// 18.32. ValueStoredAsSingle shows that K comes from the trend and not from the entered values:
// (13.61667 / 11.91666)^0.5 = 1.06895. A P of exactly 0 is reported as rising.
INSTANTIATE_TEST_SUITE_P(
    Trend, TrendWorkedExample,
    ::testing::Values(
        WorkedExample{"RisingThreeYears",
                      {"2000", "2002", "10", "12", "14"},
                      {{"2000", "2001", "2002"},
                       {"10", "12", "14"},
                       {"10", "12", "14"},
                       {"0", "0", "0"},
                       {"a=8", "b=2"},
                       {"1.18321595661992", kIncrease, "18.3215961456299"},
                       {kRising, "тенденция резко выраженая"},
                       Points(clRed, {{10, "2000"}, {12, "2001"}, {14, "2002"}}),
                       Points(clGreen, {{10, "2000"}, {12, "2001"}, {14, "2002"}})}},
        // A falling trend of -16.7 % a year is graded by its size.
        WorkedExample{"FallingTwoYears",
                      {"2000", "2001", "12", "10"},
                      {{"2000", "2001"},
                       {"12", "10"},
                       {"12", "10"},
                       {"0", "0"},
                       {"a=14", "b=-2"},
                       {"0.833333333333333", kIncrease, "-16.6666660308838"},
                       {kFalling, "тенденция резко выраженая"},
                       Points(clRed, {{12, "2000"}, {10, "2001"}}),
                       Points(clGreen, {{12, "2000"}, {10, "2001"}})}},
        // Two years: the exponent is 1 and K the growth ratio itself.
        WorkedExample{"RisingTwoYears",
                      {"2000", "2001", "10", "12"},
                      {{"2000", "2001"},
                       {"10", "12"},
                       {"10", "12"},
                       {"0", "0"},
                       {"a=8", "b=2"},
                       {"1.2", kIncrease, "20"},
                       {kRising, "тенденция резко выраженая"},
                       Points(clRed, {{10, "2000"}, {12, "2001"}}),
                       Points(clGreen, {{10, "2000"}, {12, "2001"}})}},
        // 12.3 is stored as the single 12.30000019073486328125; the sums, the
        // coefficients and the trend are rounded to single at every step.
        WorkedExample{"ValueStoredAsSingle",
                      {"2000", "2002", "12.3", "12", "14"},
                      {{"2000", "2001", "2002"},
                       {"12.3000001907349", "12", "14"},
                       {"11.9166641235352", "12.7666664123535", "13.6166687011719"},
                       {"0.383336067199707", "-0.766666412353516", "0.383331298828125"},
                       {"a=11.0666618347168", "b=0.850002288818359"},
                       {"1.06895170949825", kIncrease, "6.89517116546631"},
                       {kRising, "тенденция резко выраженая"},
                       Points(clRed, {{12.3f, "2000"}, {12, "2001"}, {14, "2002"}}),
                       Points(clGreen, {{11.9166641235352f, "2000"},
                                        {12.7666664123535f, "2001"},
                                        {13.6166687011719f, "2002"}})}},
        // Every prompt confirmed unchanged: 1999 to 2002, each year its own
        // value. K uses the tabled exponent 0.333333 (1/3 would print
        // 1.00050000008331).
        WorkedExample{
            "AllDefaults",
            {Cancel, Cancel, Cancel, Cancel, Cancel, Cancel},
            {{"1999", "2000", "2001", "2002"},
             {"1999", "2000", "2001", "2002"},
             {"1999", "2000", "2001", "2002"},
             {"0", "0", "0", "0"},
             {"a=1998", "b=1"},
             {"1.00049999958319", kIncrease, "0.0499999597668648"},
             {kRising, "тенденция стабильная"},
             Points(clRed, {{1999, "1999"}, {2000, "2000"}, {2001, "2001"}, {2002, "2002"}}),
             Points(clGreen, {{1999, "1999"}, {2000, "2000"}, {2001, "2001"}, {2002, "2002"}})}},
        // A flat trend: P is exactly 0.
        WorkedExample{"Flat",
                      {"2000", "2001", "7.5", "7.5"},
                      {{"2000", "2001"},
                       {"7.5", "7.5"},
                       {"7.5", "7.5"},
                       {"0", "0"},
                       {"a=7.5", "b=0"},
                       {"1", kIncrease, "0"},
                       {kRising, "тенденция стабильная"},
                       Points(clRed, {{7.5, "2000"}, {7.5, "2001"}}),
                       Points(clGreen, {{7.5, "2000"}, {7.5, "2001"}})}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrendRun, ReadsAndWritesTheUsersDecimalSeparator) {
    SetDecimalSeparator(",");
    // The comma has to work both ways: "12,3" is accepted as input and the results are written
    // with commas.
    EXPECT_EQ("", Run({"2000", "2002", "12,3", "12", "14"}));
    EXPECT_EQ((Lines{"12,3000001907349", "12", "14"}), out.actual);
    EXPECT_EQ((Lines{"a=11,0666618347168", "b=0,850002288818359"}), out.equation);
    EXPECT_EQ((Lines{"1,06895170949825", kIncrease, "6,89517116546631"}), out.growth);

    // With the comma in force the point is no separator, so the same number written with a point
    // is refused at the third prompt. This second run adds to out, but the columns have already
    // been checked.
    EXPECT_EQ("'12.3' is not a valid floating point value", Run({"2000", "2002", "12.3"}));
}

// A period that ends at the largest 32-bit year: each year is counted from
// the first without passing beyond the last, so no year number overflows.
TEST_F(TrendRun, CountsTheYearsOfAPeriodEndingAtTheLargestYear) {
    // The last year is the largest 32-bit signed integer, so stepping once past it would overflow.
    // The period still has three years and needs five answers.
    EXPECT_EQ("", Run({"2147483645", "2147483647", "10", "12", "14"}));
    ASSERT_EQ(5u, prompt->Calls().size());
    // Calls 0 and 1 ask for the period, so the value prompts start at index 2.
    EXPECT_EQ("2147483645", prompt->Calls()[2].defaultText);
    EXPECT_EQ("2147483647", prompt->Calls()[4].defaultText);
    EXPECT_EQ((Lines{"2147483645", "2147483646", "2147483647"}), out.years);
    ASSERT_EQ(3u, out.trendSeries.size());
    EXPECT_EQ("2147483647", out.trendSeries.back().label);
}

// Periods beyond 30 years take the double nearest 1/(n - 1) as exponent; 499
// years is the longest period, where the single sums lose digits.
struct LongPeriod {
    const char* first;
    const char* last;
    int years;
    Lines head;  // the first trend values
    std::string lastTrend, lastDeviation;
    Lines equation, growth;
};

TEST_F(TrendRun, AnalysesLongPeriodsCompletely) {
    // The data are the year numbers themselves, so exact arithmetic would give b = 1 and a one
    // below the first year. That holds for 40 years (a=1979), while over 499 years the rounded
    // single sums give a=1498.99841308594 instead of 1499. The expected digits therefore depend on
    // the order and precision of the summation, and a change to either may alter them.
    const std::vector<LongPeriod> cases = {
        {"1980",
         "2019",
         40,
         {"1980", "1981", "1982"},
         "2019",
         "0",
         {"a=1979", "b=1"},
         {"1.00050026597911", kIncrease, "0.0500265993177891"}},
        {"1500",
         "1998",
         499,
         {"1499.99841308594", "1500.99841308594", "1501.99841308594"},
         "1998.00158691406",
         "-0.0015869140625",
         {"a=1498.99841308594", "b=1.00000631809235"},
         {"1.00057583525623", kIncrease, "0.0575835257768631"}},
    };
    for (const LongPeriod& c : cases) {
        SCOPED_TRACE(c.years);
        // Both periods run in one fixture, so without this the second would be appended to the
        // columns of the first.
        out = {};
        Answers answers = {c.first, c.last};
        // Keeps the two period answers and fills the rest with Cancel, one for each year: 42
        // answers for 40 years and 501 for 499.
        answers.resize(2 + static_cast<std::size_t>(c.years), Cancel);
        EXPECT_EQ("", Run(answers));
        EXPECT_EQ(0u, prompt->Unused());

        ASSERT_EQ(static_cast<std::size_t>(c.years), out.years.size());
        EXPECT_EQ(c.first, out.years.front());
        EXPECT_EQ(c.last, out.years.back());
        // The last value entered by default is the last year, so both columns end in the same
        // text.
        EXPECT_EQ(c.last, out.actual.back());
        // Guards the iterator arithmetic in the next check, which takes the first three trend
        // values.
        ASSERT_EQ(static_cast<std::size_t>(c.years), out.trend.size());
        EXPECT_EQ(c.head, Lines(out.trend.begin(), out.trend.begin() + 3));
        EXPECT_EQ(c.lastTrend, out.trend.back());
        EXPECT_EQ(c.lastDeviation, out.deviation.back());
        EXPECT_EQ(static_cast<std::size_t>(c.years), out.actualSeries.size());
        EXPECT_EQ(static_cast<std::size_t>(c.years), out.trendSeries.size());
        EXPECT_EQ(c.equation, out.equation);
        EXPECT_EQ(c.growth, out.growth);
        EXPECT_EQ((Lines{kRising, "тенденция стабильная"}), out.conclusions);
    }
}

// One run that ends in an error: the message, how many prompts came first, and what the columns
// hold afterwards. An empty Written means that nothing had been output when the error arose.
struct Failure {
    const char* name;
    Answers answers;
    std::string message;
    std::size_t prompts;  // prompts shown before the run ended
    Written written;
    std::vector<std::string> notices;
};

void PrintTo(const Failure& f, std::ostream* os) { *os << f.name; }

class TrendFailure : public TrendRun, public ::testing::WithParamInterface<Failure> {};

TEST_P(TrendFailure, EndsWhereTheErrorArisesLeavingWhatWasWritten) {
    const Failure& f = GetParam();
    EXPECT_EQ(f.message, Run(f.answers));
    EXPECT_EQ(f.prompts, prompt->Calls().size());
    // Output written before the error must remain, and columns not reached must still be empty.
    ExpectWritten(f.written, out);
    EXPECT_EQ(f.notices, notices.notices);
}

constexpr const char* kInvalid = "Invalid floating point operation";

// The columns, coefficients and points of years 2000 to 2002 whose trend runs
// through the given values with the given coefficients.
Written FirstFiveColumns(const Lines& values, const Lines& deviations, const Lines& equation,
                         const std::vector<double>& points) {
    Written w;
    w.years = {"2000", "2001", "2002"};
    w.actual = values;
    // The actual values serve as the trend too, so this helper suits only data lying exactly on a
    // line. Growth and conclusions stay empty, as in a run that ends before writing them.
    w.trend = values;
    w.deviation = deviations;
    w.equation = equation;
    // The points are labelled with the three fixed years, so no more than three may be passed.
    for (std::size_t i = 0; i < points.size(); ++i) {
        w.actualSeries.push_back({points[i], w.years[i], clRed});
        w.trendSeries.push_back({points[i], w.years[i], clGreen});
    }
    return w;
}

// The prompt counts show when each error arises. A bad or oversized value ends the run at its own
// prompt (1e39 at the third), with nothing written even when earlier values were good. A backward
// or overlong period ends it after two prompts: 1500 to 1999 is 1999 - 1500 + 1 = 500 years, one
// too many. For the sum, 3e38 fits a single but 6e38 does not. With all values read, the first
// five columns and both series are written before K can fail: 2/0 is a division by zero, while 0/0
// is an invalid operation.
INSTANTIATE_TEST_SUITE_P(
    Trend, TrendFailure,
    ::testing::Values(
        Failure{"BadFirstYear", {"19x9"}, "'19x9' is not a valid integer value", 1, {}, {}},
        Failure{
            "BadLastYear", {"2000", "2002.0"}, "'2002.0' is not a valid integer value", 2, {}, {}},
        Failure{"BadValue",
                {"2000", "2002", "10", "1O"},
                "'1O' is not a valid floating point value",
                4,
                {},
                {}},
        Failure{
            "ValueBeyondSingle", {"2000", "2002", "1e39"}, "Floating point overflow", 3, {}, {}},
        Failure{"SumBeyondSingle",
                {"2000", "2001", "3e38", "3e38"},
                "Floating point overflow",
                4,
                {},
                {}},
        Failure{"OneYear", {"2000", "2000", "5"}, kInvalid, 3, {}, {}},
        Failure{"LastYearBeforeFirst", {"2002", "2000"}, kInvalid, 2, {}, {}},
        // last - first would wrap around in 32 bits.
        Failure{
            "BackwardsAcrossTheIntegerRange", {"2147483647", "-2147483648"}, kInvalid, 2, {}, {}},
        Failure{"FiveHundredYears",
                {"1500", "1999"},
                "Период анализа не может превышать 499 лет",
                2,
                {},
                {}},
        Failure{"ForwardsAcrossTheIntegerRange",
                {"-2147483648", "2147483647"},
                "Период анализа не может превышать 499 лет",
                2,
                {},
                {}},
        Failure{"FirstTrendValueZero",
                {"2000", "2002", "0", "1", "2"},
                "Floating point division by zero",
                5,
                FirstFiveColumns({"0", "1", "2"}, {"0", "0", "0"}, {"a=-1", "b=1"}, {0, 1, 2}),
                {}},
        Failure{"FirstAndLastTrendValueZero",
                {"2000", "2002", "0", "0", "0"},
                kInvalid,
                5,
                FirstFiveColumns({"0", "0", "0"}, {"0", "0", "0"}, {"a=0", "b=0"}, {0, 0, 0}),
                {}},
        // Trend values of opposite signs: the power has no real result.
        Failure{"NegativeGrowthRatio",
                {"2000", "2002", "-1", "0", "1"},
                kInvalid,
                5,
                [] {
                    // Built in a lambda called on the spot, because this case needs the growth
                    // lines on top of what the helper fills in.
                    Written w = FirstFiveColumns({"-1", "0", "1"}, {"0", "0", "0"}, {"a=-2", "b=1"},
                                                 {-1, 0, 1});
                    // The ratio is 1 / -1 = -1 and the exponent 0.5, so pow reports a domain error
                    // and yields NaN. Unlike a division error this does not stop the run at once:
                    // the growth lines are written, and the run ends before any conclusion.
                    w.growth = {"NAN", kIncrease, "NAN"};
                    return w;
                }(),
                {"pow: DOMAIN error"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each strength class holds the sizes of P above the previous limit up to its
// own, whatever the sign; the limits are the singles 1, 2, 3 and 5.
TEST(TrendStrength, GradesTheSizeOfTheRateOfIncrease) {
    struct Row {
        float p;
        const char* strength;
    };
    // Each limit is tested on itself and just above it, because a limit belongs to the lower
    // class: 1 is still stable, and the next single after 1 is already weak. Negative values show
    // that only the size counts, so -5 falls in the same class as 5.
    const Row rows[] = {
        {0.0f, "тенденция стабильная"},
        {-0.0f, "тенденция стабильная"},
        {1.0f, "тенденция стабильная"},
        {-1.0f, "тенденция стабильная"},
        {std::nextafter(1.0f, 2.0f), "тенденция слабо выраженая"},
        {1.05f, "тенденция слабо выраженая"},
        {1.1f, "тенденция слабо выраженая"},
        {2.0f, "тенденция слабо выраженая"},
        {-2.0f, "тенденция слабо выраженая"},
        {2.1f, "тенденция умеренно выраженая"},  // 2.0999999046..., above 2
        {3.0f, "тенденция умеренно выраженая"},
        {3.1f, "тенденция выраженая"},
        {5.0f, "тенденция выраженая"},
        {-5.0f, "тенденция выраженая"},
        {std::nextafter(5.0f, 6.0f), "тенденция резко выраженая"},
        {5.1f, "тенденция резко выраженая"},
        {-16.666666f, "тенденция резко выраженая"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.p);
        // Compares the characters; EXPECT_EQ on C strings would compare only the pointers.
        EXPECT_STREQ(r.strength, TrendStrength(r.p));
    }
}

TEST(TrendStrength, NotANumberIsAnInvalidOperation) {
    try {
        // NaN compares false with every limit, so no class can hold it and an error is the only
        // acceptable outcome. This is the error that the NegativeGrowthRatio run ends with.
        TrendStrength(std::numeric_limits<float>::quiet_NaN());
        // Reached only when the call returns normally; without it the test would pass even if no
        // error was raised.
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ("Invalid floating point operation", e.Message());
    }
}

}  // namespace
}  // namespace olv
