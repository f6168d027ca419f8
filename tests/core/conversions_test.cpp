#include "core/Conversions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "core/Exception.h"
#include "tests/support/ExactDecimal.h"

namespace olv {
namespace {

// Every test starts and ends with "." as the separator.
class ConversionsTest : public ::testing::Test {
protected:
    void SetUp() override { SetDecimalSeparator("."); }
    // The separator outlives the test that sets it, so a test that switches to a comma would
    // otherwise change what later code reads and prints. TearDown runs even after a failed
    // assertion has left the test body early.
    void TearDown() override { SetDecimalSeparator("."); }
};

// The message of the exception `convert(text)` raises, or "" when it returns.
template <typename Convert>
std::string ErrorOf(Convert convert, const std::string& text) {
    try {
        convert(text);
    } catch (const Exception& e) {
        // An exception of another type is not caught here and fails the calling test instead of
        // being compared as a message.
        return e.Message();
    }
    return "";
}

// Leading blanks come first, then at most one sign, then an optional "$", "x" or "0x" prefix in
// either case: "+0xAbC" is 10 * 256 + 11 * 16 + 12 = 2748. Leading zeros do not count towards
// overflow. The range is judged with the sign applied, so "-$80000000" is the smallest integer
// although 80000000 hexadecimal alone is one too large.
TEST_F(ConversionsTest, TextToIntegerReadsDecimalAndHexadecimal) {
    const struct {
        const char* text;
        std::int32_t expected;
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"+42", 42},
        {"-42", -42},
        {"   7", 7},
        {"  -7", -7},
        {"007", 7},
        {"000000000000000000012", 12},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"$1F", 31},
        {"$1f", 31},
        {"-$1F", -31},
        {"x1f", 31},
        {"X1F", 31},
        {"0X1F", 31},
        {"0x1f", 31},
        {"+0xAbC", 2748},
        {" $0", 0},
        {"$7FFFFFFF", 2147483647},
        {"-$80000000", std::numeric_limits<std::int32_t>::min()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextToInteger(c.text), c.expected);
    }
}

// Hexadecimal does not wrap into negative numbers: "$80000000" is refused, not read as
// -2147483648. A trailing blank is refused here, while TextToNumber accepts one, and a tab does
// not count as a blank. The sign has to stand before the prefix, so "0x-1" and "$-1" fail.
TEST_F(ConversionsTest, TextToIntegerRejectsWithTheTextAsTyped) {
    const char* const cases[] = {
        "",
        " ",
        "+",
        "-",
        "$",
        "x",
        "0x",
        "-$",
        "12 ",
        "1 2",
        "- 5",
        "--1",
        "+-1",
        "\t5",
        "2147483648",
        "-2147483649",
        "$80000000",
        "$100000000",
        "99999999999999999999",
        "1.5",
        "1e3",
        "1,5",
        "$1G",
        "0x-1",
        "$-1",
        "$$1",
        "0$1",
        "5x",
        "x 1",
        "abc",
        "1F",
        "0b101",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ErrorOf(TextToInteger, text),
                  "'" + std::string(text) + "' is not a valid integer value");
    }
    // The literal is split because "\02" would be read as a single octal escape. The explicit
    // length of 3 keeps the NUL inside the string; without it the text would end after "1" and
    // convert.
    const std::string withNul(
        "1\0"
        "2",
        3);
    // The message has to carry all three characters, so neither the parser nor the message may
    // stop at the NUL.
    EXPECT_EQ(ErrorOf(TextToInteger, withNul), "'" + withNul + "' is not a valid integer value");
}

// A letter is a digit only from a to f, in either case, and only after the
// prefix "$", "x" or "0x"; "x" itself only as that prefix. Letters that look
// like digits (O, l, I, S, Z, B, g) or sit beside them are refused wherever
// they stand, and so is every letter from g to z after the prefix.
TEST_F(ConversionsTest, TextToIntegerTakesLettersOnlyAsHexadecimalDigits) {
    const struct {
        const char* text;
        std::int32_t expected;
    } accepted[] = {
        {"$a", 10},   {"$B", 11},   {"$c", 12},      {"$D", 13},
        {"$e", 14},   {"$F", 15},   {"x1a", 26},     {"X1b", 27},
        {"0x1C", 28}, {"0X1d", 29}, {"$1E", 30},     {"$1f", 31},
        {"$e0", 224}, {"-xF", -15}, {"0xBee", 3054}, {"$7eadBEEF", 2125315823},
        {"x1", 1},    {"X0", 0},    {"0x0", 0},      {" +$abcdef", 11259375},
    };
    for (const auto& c : accepted) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextToInteger(c.text), c.expected);
    }

    const char* const lookalikes[] = {
        "1O",   "O1",        "1o",  "l2",  "I2",   "1l",   "S5",   "5s",  "1B",   "b6",
        "2Z",   "12z",       "9g",  "g9",  "1e3",  "1E3",  "1d",   "3f",  "0a",   "x1G",
        "$g",   "$G",        "$1g", "$0z", "0xZ",  "0xg1", "x1h",  "$1O", "$l",   "0x1o",
        "xx1",  "0xx1",      "$x1", "x$1", "1x",   "10x1", "0x1x", "1h",  "0o17", "0b1",
        "&h1F", "$DeadBeef", "-$g", "+xZ", "x 1a", "$a ",  "1О",   "З3",
    };
    for (const char* text : lookalikes) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ErrorOf(TextToInteger, text),
                  "'" + std::string(text) + "' is not a valid integer value");
    }

    // Every letter, in either case: refused in a decimal text; after the
    // prefix, a digit from a to f only.
    const struct {
        char letter;
        int digit;  // its value as a hexadecimal digit, -1 where it is none
    } letters[] = {
        {'a', 10}, {'b', 11}, {'c', 12}, {'d', 13}, {'e', 14}, {'f', 15}, {'g', -1}, {'h', -1},
        {'i', -1}, {'j', -1}, {'k', -1}, {'l', -1}, {'m', -1}, {'n', -1}, {'o', -1}, {'p', -1},
        {'q', -1}, {'r', -1}, {'s', -1}, {'t', -1}, {'u', -1}, {'v', -1}, {'w', -1}, {'x', -1},
        {'y', -1}, {'z', -1}, {'A', 10}, {'B', 11}, {'C', 12}, {'D', 13}, {'E', 14}, {'F', 15},
        {'G', -1}, {'H', -1}, {'I', -1}, {'J', -1}, {'K', -1}, {'L', -1}, {'M', -1}, {'N', -1},
        {'O', -1}, {'P', -1}, {'Q', -1}, {'R', -1}, {'S', -1}, {'T', -1}, {'U', -1}, {'V', -1},
        {'W', -1}, {'X', -1}, {'Y', -1}, {'Z', -1},
    };
    auto refused = [](const std::string& text) {
        return ErrorOf(TextToInteger, text) == "'" + text + "' is not a valid integer value";
    };
    for (const auto& l : letters) {
        SCOPED_TRACE(std::string(1, l.letter));
        const std::string c(1, l.letter);
        EXPECT_TRUE(refused("1" + c));
        EXPECT_TRUE(refused("1" + c + "2"));
        EXPECT_TRUE(refused(c));
        if (l.letter == 'x' || l.letter == 'X')
            EXPECT_EQ(TextToInteger("-" + c + "1"), -1);  // the prefix
        else
            EXPECT_TRUE(refused("-" + c + "1"));
        if (l.digit < 0) {
            for (const char* prefix : {"$", "$1", "x", "X1", "0x", "0X1", "-$"})
                EXPECT_TRUE(refused(prefix + c)) << prefix;
        } else {
            EXPECT_EQ(TextToInteger("$" + c), l.digit);
            EXPECT_EQ(TextToInteger("x1" + c), 16 + l.digit);
            EXPECT_EQ(TextToInteger("0X" + c + "0"), 16 * l.digit);
            EXPECT_EQ(TextToInteger("-$" + c), -l.digit);
        }
    }
}

// Blanks are allowed on both sides, and digits may be absent before or after the separator but not
// on both sides. A value too small for the format becomes zero without an error: 1e-4951 lies
// below half of the smallest subnormal, about 3.6e-4951. Exponents of any length must be read
// without overflowing a counter, as the one with 24 zeros in front and the one of twenty nines
// show.
TEST_F(ConversionsTest, TextToNumberReadsTheAcceptedForms) {
    const struct {
        const char* text;
        long double expected;
    } cases[] = {
        {"5", 5.0L},
        {".5", 0.5L},
        {"5.", 5.0L},
        {"5.25", 5.25L},
        {"+5.25", 5.25L},
        {"  -5.25  ", -5.25L},
        {"1E3", 1000.0L},
        {"1e+3", 1000.0L},
        {"-.5e-2", -0.005L},
        {"5.E1", 50.0L},
        {"0.1", 0.1L},
        {"12.3", 12.3L},
        {"007.50", 7.5L},
        {"1e0000000000000000000000003", 1000.0L},
        // Correct rounding needs every digit: the exact half between 1 and
        // the next extended value goes to even, one more digit goes up.
        {"1.00000000000000000000000000001", 1.0L},
        {"1.0000000000000000000542101086242752217003726400434970855712890625", 1.0L},
        {"1.00000000000000000005421010862427522170037264004349708557128906251",
         1.0L + std::numeric_limits<long double>::epsilon()},
        {"1.18973149535723176502e4932", std::numeric_limits<long double>::max()},
        {"3.3621031431120935063e-4932", std::numeric_limits<long double>::min()},
        {"3.6451995318824746e-4951", std::numeric_limits<long double>::denorm_min()},
        {"1e-4951", 0.0L},
        {"-1e-99999999999999999999", 0.0L},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The comparison is exact, so a result one unit off in the last place of the extended
        // format fails.
        EXPECT_EQ(TextToNumber(c.text), c.expected);
    }
    // Negative zero compares equal to zero, so the sign has to be looked at separately.
    EXPECT_TRUE(std::signbit(TextToNumber("-0")));
    // Singles near 2048 are 2^-12 = 0.000244140625 apart; 0.0003 is about 1.23 such steps, so the
    // nearest single is one step above 2048.
    EXPECT_EQ(static_cast<float>(TextToNumber("2048.0003")), 2048.000244140625f);
}

// Too large a value is refused, unlike one too small: 1.19e4932 is just beyond the largest
// extended value, about 1.18973e4932. The words for infinity and not-a-number are refused too, so
// the INF and NAN that NumberToText prints do not read back. Hexadecimal is left to TextToInteger.
TEST_F(ConversionsTest, TextToNumberRejectsWithTheTextAsTyped) {
    const char* const cases[] = {
        "",         "   ",   "+",      "-",       ".",         "+.",
        "1e",       "1e+",   "1E-",    "E5",      "e5",        ".e1",
        "1.5.2",    "1..5",  "1,5",    "1 5",     "- 5",       "1e 5",
        "1e5.0",    "1e5e5", "5-",     "1d5",     "inf",       "-INF",
        "infinity", "nan",   "NAN",    "0x1p3",   "0x10",      "$10",
        "\t1",      "1\t",   "1e4933", "-1e4933", "1.19e4932", "1e99999999999999999999",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ErrorOf(TextToNumber, text),
                  "'" + std::string(text) + "' is not a valid floating point value");
    }
}

// The set separator replaces the point instead of joining it, so "1.5" is refused once a comma is
// set. In " -,25e1 " the value is -0.25 * 10 = -2.5.
TEST_F(ConversionsTest, TextToNumberUsesTheSetSeparator) {
    SetDecimalSeparator(",");
    EXPECT_EQ(TextToNumber("1,5"), 1.5L);
    EXPECT_EQ(TextToNumber(" -,25e1 "), -2.5L);
    EXPECT_EQ(TextToNumber("5,"), 5.0L);
    for (const char* text : {"1.5", "1,5,2", ",", "1,,5"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ErrorOf(TextToNumber, text),
                  "'" + std::string(text) + "' is not a valid floating point value");
    }

    // A separator of several bytes (U+066B) is matched whole.
    SetDecimalSeparator("\xD9\xAB");
    // The literal is split after the separator because a hexadecimal escape takes every
    // hexadecimal digit that follows, and the "5" would become part of it.
    EXPECT_EQ(TextToNumber("1\xD9\xAB"
                           "5"),
              1.5L);
    // The first byte of the separator alone does not count as one, and the message gives the stray
    // byte back unchanged.
    EXPECT_EQ(ErrorOf(TextToNumber,
                      "1\xD9"
                      "5"),
              "'1\xD9"
              "5' is not a valid floating point value");
}

// One value with its text under both separators. Singles and doubles are widened to long double
// without loss, so their own rounding shows in the printed digits: 0.1f prints as
// 0.100000001490116.
struct NumberText {
    const char* name;
    long double value;
    const char* withPoint;
    const char* withComma;
};

const NumberText kNumberTexts[] = {
    {"0.1 as single", 0.1f, "0.100000001490116", "0,100000001490116"},
    {"12.3 as single", 12.3f, "12.3000001907349", "12,3000001907349"},
    {"-16.666666 as single", -16.666666f, "-16.6666660308838", "-16,6666660308838"},
    // Exact ties at the 16th digit go away from zero (ties to even would give
    // ...062, 1E15 and ...562); their neighbours round to nearest.
    {"2048.0003 as single", 2048.0003f, "2048.00024414063", "2048,00024414063"},
    {"-2048.000244140625", -2048.000244140625L, "-2048.00024414063", "-2048,00024414063"},
    {"just below 2048.000244140625", 2048.000244140625L - 0x1p-52L, "2048.00024414062",
     "2048,00024414062"},
    {"1000000000000005", 1000000000000005.0L, "1.00000000000001E15", "1,00000000000001E15"},
    {"5 * 2^-21", 0x5p-21L, "2.38418579101563E-6", "2,38418579101563E-6"},
    {"999999999999999.9", 999999999999999.9L, "1E15", "1E15"},
    {"999999999999999.4", 999999999999999.4L, "999999999999999", "999999999999999"},
    {"1E15", 1E15L, "1E15", "1E15"},
    {"0.0001", 0.0001L, "0.0001", "0,0001"},
    {"0.00009999", 0.00009999L, "9.999E-5", "9,999E-5"},
    {"9.99999999999999999E-5", 9.99999999999999999E-5L, "0.0001", "0,0001"},
    {"0.000123", 0.000123L, "0.000123", "0,000123"},
    {"1.5E-5", 1.5E-5L, "1.5E-5", "1,5E-5"},
    {"-2E20", -2E20L, "-2E20", "-2E20"},
    {"1E100", 1E100L, "1E100", "1E100"},
    {"1.23456E-8", 1.23456E-8L, "1.23456E-8", "1,23456E-8"},
    {"1.25", 1.25L, "1.25", "1,25"},
    {"100", 100.0L, "100", "100"},
    {"-1", -1.0L, "-1", "-1"},
    {"123456789012345", 123456789012345.0L, "123456789012345", "123456789012345"},
    {"1234567890123456", 1234567890123456.0L, "1.23456789012346E15", "1,23456789012346E15"},
    {"1/3 as double", 1.0 / 3.0, "0.333333333333333", "0,333333333333333"},
    {"2/3 as double", 2.0 / 3.0, "0.666666666666667", "0,666666666666667"},
    {"0.1 + 0.2 as double", 0.1 + 0.2, "0.3", "0,3"},
    {"zero", 0.0L, "0", "0"},
    {"negative zero", -0.0L, "0", "0"},
    {"largest extended", std::numeric_limits<long double>::max(), "1.18973149535723E4932",
     "1,18973149535723E4932"},
    {"smallest normal extended", std::numeric_limits<long double>::min(), "3.36210314311209E-4932",
     "3,36210314311209E-4932"},
    {"smallest subnormal extended", std::numeric_limits<long double>::denorm_min(),
     "3.64519953188247E-4951", "3,64519953188247E-4951"},
    {"largest double", std::numeric_limits<double>::max(), "1.79769313486232E308",
     "1,79769313486232E308"},
    {"largest single", std::numeric_limits<float>::max(), "3.40282346638529E38",
     "3,40282346638529E38"},
    {"smallest subnormal single", std::numeric_limits<float>::denorm_min(), "1.40129846432482E-45",
     "1,40129846432482E-45"},
    {"infinity", std::numeric_limits<long double>::infinity(), "INF", "INF"},
    {"negative infinity", -std::numeric_limits<long double>::infinity(), "-INF", "-INF"},
    {"not a number", std::numeric_limits<long double>::quiet_NaN(), "NAN", "NAN"},
    {"negative not a number", -std::numeric_limits<long double>::quiet_NaN(), "NAN", "NAN"},
};

TEST_F(ConversionsTest, NumberToTextWithPoint) {
    for (const auto& c : kNumberTexts) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NumberToText(c.value), c.withPoint);
    }
}

// Runs the same values as the test with the point, so a difference can come from the separator
// alone. Texts without a fraction, such as 1E15 or INF, must stay the same.
TEST_F(ConversionsTest, NumberToTextWithComma) {
    SetDecimalSeparator(",");
    for (const auto& c : kNumberTexts) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NumberToText(c.value), c.withComma);
    }
}

// The printed 15 digits of any single give the same single back.
TEST_F(ConversionsTest, EverySampledSingleSurvivesItsText) {
    const std::uint64_t stride = 14327;  // odd: the sample meets every low bit pattern
    int checked = 0;
    // The counter has 64 bits because the bound 2^32 does not fit in 32; a 32-bit counter would
    // wrap around and the loop would not end.
    for (std::uint64_t bits = 0; bits < (std::uint64_t{1} << 32); bits += stride) {
        const auto pattern = static_cast<std::uint32_t>(bits);
        float f;
        std::memcpy(&f, &pattern, sizeof f);
        if (!std::isfinite(f)) continue;
        const std::string text = NumberToText(f);
        const auto back = static_cast<float>(TextToNumber(text));
        // A failure is reported without stopping, so one run shows every sampled pattern that
        // breaks, with its bits.
        if (back != f) ADD_FAILURE() << "bits 0x" << std::hex << pattern << " printed " << text;
        ++checked;
    }
    // About 299,800 patterns are sampled and 1 in 256 of all patterns is an infinity or
    // not-a-number, so roughly 298,600 should be checked. The bound catches a loop that skips
    // nearly everything and would pass without testing.
    EXPECT_GT(checked, 290000);
}

// A double that came from 15 significant digits prints digits that give the
// same double back.
TEST_F(ConversionsTest, DoublesOfFifteenDigitsSurviveTheirText) {
    // The fixed seed gives the same sequence in every run, so a failure can be repeated. The shift
    // keeps the upper 31 bits, because the low bits of such a generator repeat after short
    // periods.
    std::uint64_t state = 12345;
    auto next = [&state] {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return state >> 33;
    };
    for (int n = 0; n < 20000; ++n) {
        std::string mantissa = std::to_string(100000000000000 + next() % 900000000000000);
        // Puts one digit before the point and fourteen after it: 100000000000007 with exponent -7
        // becomes "1.00000000000007E-7". Exponents from -300 to 300 keep the value inside the
        // normal range of a double, so the cast below neither overflows nor loses digits to
        // subnormals.
        const std::string text = mantissa.substr(0, 1) + "." + mantissa.substr(1) + "E" +
                                 std::to_string(static_cast<int>(next() % 601) - 300);
        const auto d = static_cast<double>(TextToNumber(text));
        const std::string printed = NumberToText(d);
        if (static_cast<double>(TextToNumber(printed)) != d)
            ADD_FAILURE() << text << " printed " << printed;
    }
}

// From 2^-62 to 2^51, across the 0.0001 and 1E15 bounds of the plain
// notation, the text is the exact value's, worked out with big integers:
// for random significands, for exact ties (M / 2^j with M odd and 16
// significant digits, the last a 5), and for the ties' neighbours a unit of
// the extended format away.
TEST_F(ConversionsTest, NumberTextsAreTheExactValuesRounded) {
    std::uint64_t state = 20261218;
    auto next = [&state] {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return state;
    };
    // Compares the printed text of significand * 2^exponent with the exact one. A 64-bit integer
    // fits the extended significand and ldexp only moves the exponent, so x is exactly the value
    // handed to GeneralFormat. The negated value must print the same digits, which shows that ties
    // go away from zero on both sides.
    auto check = [](std::uint64_t significand, int exponent) {
        const long double x = std::ldexp(static_cast<long double>(significand), exponent);
        const std::string expected = fuzz::GeneralFormat(false, {significand, exponent}, ".");
        if (NumberToText(x) != expected || NumberToText(-x) != "-" + expected)
            ADD_FAILURE() << significand << " * 2^" << exponent << " printed " << NumberToText(x)
                          << ", exactly " << expected;
    };
    // Setting the top bit makes the significand use all 64 bits. With exponent -13 the values
    // start at 2^50, about 1.126E15, and so print with an exponent.
    for (int exponent = -126; exponent <= -13; ++exponent)
        for (int n = 0; n < 300; ++n) check(next() | (std::uint64_t{1} << 63), exponent);
    // Ties: M / 2^j with M odd has j digits after the point, the last a 5;
    // with its first digit at 10^d, j = 15 - d makes 16 significant digits.
    // Below 10^-6 no such M is a whole number.
    for (int d = -6; d <= 14; ++d) {
        // For d = 14, j is 1, and M = 200000000000001 gives 100000000000000.5: sixteen digits
        // ending in 5, which must print as 100000000000001.
        const int j = 15 - d;
        const long double low = std::ldexp(std::pow(10.0L, d), j);
        const long double high = std::min(std::ldexp(std::pow(10.0L, d + 1), j), 0x1p64L - 1);
        const auto first = static_cast<std::uint64_t>(std::ceil(low));
        const auto span = static_cast<std::uint64_t>(high - low);
        for (int n = 0; n < 200; ++n) {
            // An even M would cancel against the power of two and leave fewer digits after the
            // point, so the value would no longer be a tie.
            const std::uint64_t m = (first + next() % span) | 1;
            // Moves the leading bit of m to bit 63, so that adding or subtracting 1 changes the
            // value by one unit of the extended format. For m = 5 and j = 21 the shift is 61, and
            // the neighbours are 0xA000000000000000 plus or minus 1, times 2^-82. The exponent
            // drops by the shift to keep the value in place.
            const int shift = std::countl_zero(m);
            check(m, -j);
            check((m << shift) + 1, -j - shift);
            check((m << shift) - 1, -j - shift);
        }
    }
}

// Across the whole extended range, subnormals included, the text re-reads to
// within half a unit of its 15th digit.
TEST_F(ConversionsTest, ExtendedValuesOfAnyMagnitudeKeepFifteenDigits) {
    // 2^-16445 is the smallest subnormal and 16383 the largest exponent of the extended format.
    // The step of 7 keeps the run short while still crossing from subnormal to normal numbers.
    for (int exponent = -16445; exponent <= 16383; exponent += 7) {
        for (const long double significand :
             {1.0L, 1.7182818284590452354L, 1.9999999999999999999L}) {
            const long double x = std::ldexp(significand, exponent);
            if (x == 0) continue;
            const std::string text = NumberToText(x);
            const long double back = TextToNumber(text);
            // The bound is relative to x. With a leading digit of 1, a unit of the 15th digit is
            // up to 1E-14 of the value and half of it 5E-15; a larger leading digit makes the
            // error a smaller share.
            if (std::fabs(back - x) > std::fabs(x) * 5.0000001e-15L)
                ADD_FAILURE() << "2^" << exponent << " * " << static_cast<double>(significand)
                              << " printed " << text;
        }
    }
}

// The process locale (Qt sets the user's) has no say: only the separator set
// here counts. Runs where a locale with a decimal comma is installed.
TEST_F(ConversionsTest, ProcessLocaleDoesNotChangeTheTexts) {
    // Copied into a string because later setlocale calls may overwrite the text behind the
    // returned pointer.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    const char* found = nullptr;
    for (const char* name :
         {"ru_RU.UTF-8", "ru_RU.utf8", "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
        // setlocale returns null for a locale that is not installed and then changes nothing. The
        // separator is read back as well, since the name alone does not prove that the locale uses
        // a comma.
        if (std::setlocale(LC_ALL, name) && std::string(std::localeconv()->decimal_point) == ",") {
            found = name;
            break;
        }
    }
    if (!found) {
        // The search may have left a locale without a decimal comma in force, so the saved one is
        // put back before the skip leaves the test.
        std::setlocale(LC_ALL, saved.c_str());
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    SCOPED_TRACE(found);
    EXPECT_EQ(NumberToText(12.3f), "12.3000001907349");
    EXPECT_EQ(NumberToText(2048.000244140625L), "2048.00024414063");
    EXPECT_EQ(TextToNumber("5.25"), 5.25L);
    EXPECT_EQ(ErrorOf(TextToNumber, "5,25"), "'5,25' is not a valid floating point value");
    // Until here the locale said comma and the conversions a point, so "5,25" was refused. Now
    // both say comma, and the texts must follow the separator set here.
    SetDecimalSeparator(",");
    EXPECT_EQ(NumberToText(1.5E-5L), "1,5E-5");
    EXPECT_EQ(TextToNumber("5,25"), 5.25L);
    // The locale belongs to the whole process, so tests that run later would inherit the comma.
    std::setlocale(LC_ALL, saved.c_str());
}

// The smallest integer is listed because its magnitude, 2147483648, does not fit in 32 signed
// bits, so simply negating it before printing would overflow.
TEST_F(ConversionsTest, IntegerToTextPrintsPlainDecimal) {
    const struct {
        std::int32_t value;
        const char* expected;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {-7, "-7"},
        {1990, "1990"},
        {2147483647, "2147483647"},
        {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(IntegerToText(c.value), c.expected);
    }
}

TEST_F(ConversionsTest, SeparatorIsKeptUntilChanged) {
    // Holds because SetUp has just set the point; it says nothing about the separator a program
    // starts with.
    EXPECT_EQ(DecimalSeparator(), ".");
    SetDecimalSeparator(",");
    EXPECT_EQ(DecimalSeparator(), ",");
    SetDecimalSeparator("");
    EXPECT_EQ(DecimalSeparator(), ".");
}

// Encodings that arithmetic never produces print as the hardware reads them:
// a pseudo-denormal as the normal number it stands for, an unnormal and a
// pseudo-infinity as not-a-numbers.
TEST_F(ConversionsTest, NonCanonicalExtendedEncodingsPrintAsTheHardwareReadsThem) {
    // The significand's top bit is the explicit integer bit. A pseudo-denormal has it set with
    // exponent field 0 and is worth the same as with field 1, so 0x8000000000000000 prints as the
    // smallest normal number. The unnormal lacks that bit under a normal exponent, and the
    // pseudo-infinity lacks it under the highest one.
    const struct {
        const char* name;
        std::uint64_t significand;
        std::uint16_t signAndExponent;
        const char* expected;
    } cases[] = {
        {"pseudo-denormal", 0x8000000000000005u, 0x0000, "3.36210314311209E-4932"},
        {"negative pseudo-denormal", 0x8000000000000000u, 0x8000, "-3.36210314311209E-4932"},
        {"unnormal", 0x4000000000000000u, 0x3FFF, "NAN"},
        {"pseudo-infinity", 0, 0x7FFF, "NAN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        long double x = 0;
        // The bytes are written directly, in the little-endian x86 layout: eight bytes of
        // significand, then two holding the sign and the 15-bit exponent.
        std::memcpy(&x, &c.significand, 8);
        std::memcpy(reinterpret_cast<unsigned char*>(&x) + 8, &c.signAndExponent, 2);
        EXPECT_EQ(NumberToText(x), c.expected);
    }
}

}  // namespace
}  // namespace olv
