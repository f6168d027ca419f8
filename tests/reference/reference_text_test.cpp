// The reference's decimal reading and number texts: the helper rules' own
// cases, and random values against the host's exact decimal conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include "tests/reference/Text.h"

namespace olvref {
namespace {

// Turns an expected failure into a string the tests can compare. A call that throws nothing gives
// an empty string, and an exception that is not a Fault passes through to the test runner.
std::string FaultOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const Fault& fault) {
        return fault.message;
    }
    return "";
}

long double Host(const Num& x) { return mpfr_get_ld(x.get(), MPFR_RNDN); }

// A float or double argument widens to long double without loss, so a single prints the value it
// really holds: 0.1f reads 0.100000001490116, not 0.1.
std::string TextOf(long double v, const std::string& separator = ".") {
    Num r;
    mpfr_set_ld(r.get(), v, MPFR_RNDN);
    return NumberText(r, separator);
}

// The layout follows the value after rounding to 15 digits: 999999999999999.9 rounds up and takes
// the exponent form 1E15, while 999999999999999 still fits and is written out.
TEST(ReferenceText, NumberTextCases) {
    const struct {
        long double value;
        const char* point;
        const char* comma;
    } cases[] = {
        {0.1f, "0.100000001490116", "0,100000001490116"},
        {12.3f, "12.3000001907349", "12,3000001907349"},
        {2048.000244140625L, "2048.00024414063", "2048,00024414063"},  // a tie, away from zero
        {-2048.000244140625L, "-2048.00024414063", "-2048,00024414063"},
        {999999999999999.9L, "1E15", "1E15"},
        {999999999999999.0L, "999999999999999", "999999999999999"},
        {1e15L, "1E15", "1E15"},
        {0.0001f, "9.99999974737875E-5", "9,99999974737875E-5"},  // the single nearest is below
        {0.0001L, "0.0001", "0,0001"},
        {0.00009999L, "9.999E-5", "9,999E-5"},
        {1.5e-5L, "1.5E-5", "1,5E-5"},
        {-2e20L, "-2E20", "-2E20"},
        {123456789012345678.0L, "1.23456789012346E17", "1,23456789012346E17"},
        {std::numeric_limits<float>::denorm_min(), "1.40129846432482E-45", "1,40129846432482E-45"},
        {std::numeric_limits<float>::max(), "3.40282346638529E38", "3,40282346638529E38"},
        {1.0 / 3.0, "0.333333333333333", "0,333333333333333"},
        {2.0 / 3.0, "0.666666666666667", "0,666666666666667"},
        {-0.0L, "0", "0"},
        {0.0L, "0", "0"},
        {100.0L, "100", "100"},
        {-16.6666660308838L, "-16.6666660308838", "-16,6666660308838"},
        {std::numeric_limits<long double>::infinity(), "INF", "INF"},
        {-std::numeric_limits<long double>::infinity(), "-INF", "-INF"},
        {std::numeric_limits<long double>::quiet_NaN(), "NAN", "NAN"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextOf(c.value), c.point) << static_cast<double>(c.value);
        EXPECT_EQ(TextOf(c.value, ","), c.comma) << static_cast<double>(c.value);
    }
}

// The general format built from printf's exact digits (ties to even at the
// 15th digit: only exact ties differ, and the random values below have none).
std::string FromPrintf(long double v) {
    char buffer[64];
    // One digit before the point and 14 after it make 15 significant digits.
    std::snprintf(buffer, sizeof buffer, "%.14Le", v);
    std::string s(buffer);
    std::string sign;
    if (s[0] == '-') {
        sign = "-";
        s.erase(0, 1);
    }
    // With the sign removed, the point sits at index 1, so the digits are the one at index 0 and
    // the 14 from index 2.
    std::string digits = s.substr(0, 1) + s.substr(2, 14);
    const int e = std::atoi(s.c_str() + s.find('e') + 1);
    // Needs a nonzero value: a zero would lose all its digits here, so the random test skips
    // zeros.
    digits.erase(digits.find_last_not_of('0') + 1);
    const int n = static_cast<int>(digits.size());
    // Exponents from -4 to 14 are written out. For 0.0001, e is -4 and three zeros go before the
    // digit; for 100, e is 2 and two zeros follow the single digit; for 12.3, e is 1 and "123"
    // splits after two digits.
    if (e >= -4 && e < 15) {
        if (e < 0) return sign + "0." + std::string(-e - 1, '0') + digits;
        if (e + 1 >= n) return sign + digits + std::string(e + 1 - n, '0');
        return sign + digits.substr(0, e + 1) + "." + digits.substr(e + 1);
    }
    // std::to_string adds no plus sign or padding, so the exponent ends as E15 or E-5 where printf
    // writes e+15 or e-05.
    return sign + digits.substr(0, 1) + (n > 1 ? "." + digits.substr(1) : "") + "E" +
           std::to_string(e);
}

// Whether the exact decimal of v ends at its 16th significant digit with a 5.
bool ExactTie(long double v) {
    // The random values are multiples of 2^-214 or coarser, so they have at most 214 decimal
    // places and 800 digits show them exactly.
    char buffer[900];
    std::snprintf(buffer, sizeof buffer, "%.800Le", v);
    const std::string s(buffer);
    // Expects a value that is not negative, since a minus sign would shift every index; the caller
    // tests d before negating it.
    const std::string digits = s.substr(0, 1) + s.substr(2, s.find('e') - 2);
    // Index 15 is the 16th significant digit. 2048.000244140625 has exactly 16 digits, the last a
    // 5, so it is a tie.
    return digits[15] == '5' && digits.find_first_not_of('0', 16) == std::string::npos;
}

TEST(ReferenceText, NumberTextAgreesWithTheHostsDigits) {
    // The fixed seed repeats the same values on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937_64 rng(15);
    std::uniform_int_distribution<int> exponent(-150, 130);
    std::uniform_int_distribution<std::uint32_t> bits;
    for (int i = 0; i < 20000; ++i) {
        // Singles and doubles of every size the analyses print.
        const float f = std::ldexp(static_cast<float>(bits(rng) >> 8) / 16777216.0f, exponent(rng));
        // The second draw is scaled by 2^-64 to fill the low bits that one 32-bit draw would leave
        // empty in a double's 53-bit significand.
        const double d = std::ldexp(static_cast<double>(bits(rng)) / 4294967296.0 +
                                        static_cast<double>(bits(rng)) / 1.8446744073709552e19,
                                    exponent(rng));
        // Exponents near 130 can push a single to infinity and those near -150 can bring it down
        // to zero. The double below has range to spare and needs only the zero check.
        if (f != 0 && std::isfinite(f) && !ExactTie(f)) {
            ASSERT_EQ(TextOf(f), FromPrintf(f)) << f;
        }
        if (d != 0 && !ExactTie(d)) {
            // The negated value takes the sign through both conversions as well.
            ASSERT_EQ(TextOf(-d), FromPrintf(-d)) << d;
        }
    }
}

TEST(ReferenceText, ReadNumberAcceptsTheGrammarAndRoundsLikeTheHost) {
    const struct {
        const char* text;
        const char* separator;
        long double value;
    } valid[] = {
        {"5", ".", 5},        {".5", ".", 0.5L},          {"5.", ".", 5},
        {"5.25", ".", 5.25L}, {"  -1.5e3  ", ".", -1500}, {"+2E-2", ".", 0.02L},
        {"1,5", ",", 1.5L},   {"36,6", ",", 36.6L},       {"7.40", ".", 7.40L},
        {"1e-5000", ".", 0},  {"0e999999999999", ".", 0}, {"1e-99999999999", ".", 0},
    };
    // The comparison is exact, with no tolerance. A value too small for the type, such as 1e-5000,
    // reads as zero, while 1e5000 in the table below is a fault.
    for (const auto& c : valid) {
        EXPECT_EQ(Host(ReadNumber(c.text, c.separator)), c.value) << c.text;
    }
    const struct {
        const char* text;
        const char* separator;
    } invalid[] = {
        {"", "."},     {" ", "."},     {"1e", "."},      {"inf", "."},    {"nan", "."},
        {"0x10", "."}, {"1.5.2", "."}, {"1,5", "."},     {"1.5", ","},    {"STOP", "."},
        {"stop", "."}, {" STOP", "."}, {"1e99999", "."}, {"1e5000", "."}, {"+-1", "."},
        {".", "."},    {"1 000", "."}, {"e5", "."},
    };
    // The message must quote the text as given, blanks included. strtold would accept "inf", "nan"
    // and "0x10", so the host cannot judge the grammar and these cases are listed by hand.
    for (const auto& c : invalid) {
        EXPECT_EQ(FaultOf([&] { ReadNumber(c.text, c.separator); }),
                  std::string("'") + c.text + "' is not a valid floating point value")
            << c.text;
    }
    // Random decimals of the analyses' sizes: the extended value is the host's
    // strtold, and the single the program stores is that value rounded again.
    std::mt19937_64 rng(36);
    // Up to eight digits on each side of the point, with exponents up to 40, reach about 1e48.
    // That is past the largest single, near 3.4e38, so the overflow branch below is exercised too.
    std::uniform_int_distribution<long> mantissa(0, 99999999);
    std::uniform_int_distribution<int> exponent(-50, 40);
    for (int i = 0; i < 20000; ++i) {
        const std::string text = std::to_string(mantissa(rng)) + "." +
                                 std::to_string(mantissa(rng)) + "e" +
                                 std::to_string(exponent(rng));
        const long double host = std::strtold(text.c_str(), nullptr);
        const Num read = ReadNumber(text, ".");
        ASSERT_EQ(Host(read), host) << text;
        if (std::isinf(static_cast<float>(host))) {
            ASSERT_EQ(FaultOf([&] { ToSingle(read); }), kOverflowed) << text;
        } else {
            // The host value is also rounded twice, first to long double and then to float.
            // Rounding the decimal straight to a single can differ in rare cases, so strtof would
            // be the wrong yardstick.
            ASSERT_EQ(Host(ToSingle(read)), static_cast<float>(host)) << text;
        }
    }
}

// Accepted values span the signed 32-bit range, and "$", "x" and "0x" mark hexadecimal: 1F is 1 *
// 16 + 15 = 31.
TEST(ReferenceText, ReadInteger) {
    const struct {
        const char* text;
        std::int64_t value;
    } valid[] = {
        {"1999", 1999},
        {"  -5", -5},
        {"+7", 7},
        {"$1F", 31},
        {"x1f", 31},
        {"0X1F", 31},
        {"0x1f", 31},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483648LL},
        {"0007", 7},
    };
    for (const auto& c : valid) EXPECT_EQ(ReadInteger(c.text), c.value) << c.text;
    // "$80000000" is 2147483648, one past the range, and must be refused rather than wrap to a
    // negative number. Leading blanks are accepted above, but a trailing one is a fault.
    for (const char* text :
         {"", "2147483648", "$80000000", "12 ", "1.5", "1e3", "abc", "$", "0x", "- 5", "1999a"}) {
        EXPECT_EQ(FaultOf([&] { ReadInteger(text); }),
                  std::string("'") + text + "' is not a valid integer value")
            << text;
    }
}

// A point is added unless the text already ends with a point or a closing bracket.
TEST(ReferenceText, ShownErrorText) {
    EXPECT_EQ(ShownErrorText("Invalid floating point operation"),
              "Invalid floating point operation.");
    EXPECT_EQ(ShownErrorText("'x' is not a valid integer value"),
              "'x' is not a valid integer value.");
    EXPECT_EQ(ShownErrorText("Период анализа не может превышать 499 лет"),
              "Период анализа не может превышать 499 лет.");
    EXPECT_EQ(ShownErrorText("ends with a point."), "ends with a point.");
    EXPECT_EQ(ShownErrorText("ends with a bracket)"), "ends with a bracket)");
}

}  // namespace
}  // namespace olvref
