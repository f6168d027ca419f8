/*
 * Converts between the text a user types or reads and the numbers used in the calculations. Input
 * is scanned by hand, character by character, and whatever does not fit the grammar ends in a
 * Fault that quotes the whole text, blanks included. A floating point text is first rebuilt in a
 * plain form with a point and then rounded once by MPFR under a temporarily narrowed exponent
 * range. Output goes the other way: the exact decimal digits are produced first and rounded to 15
 * by decimal rules, so no binary rounding comes in between.
 */
#include "tests/reference/Text.h"

#include <cmath>
#include <stdexcept>

namespace olvref {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

[[noreturn]] void NotAFloat(const std::string& text) {
    throw Fault{"'" + text + "' is not a valid floating point value"};
}

[[noreturn]] void NotAnInteger(const std::string& text) {
    throw Fault{"'" + text + "' is not a valid integer value"};
}

// The exact decimal digits of a finite non-zero x: value = 0.DIGITS * 10^exponent.
std::string ExactDigits(const Num& x, mpfr_exp_t& exponent) {
    // x = M * 2^(e - 64) with M below 2^64: as a decimal, at most 20 digits of
    // M times 5^(64 - e) below the point, or about 0.302 digits per bit of e
    // above it.
    const long e = static_cast<long>(mpfr_get_exp(x.get()));
    // For x = 1 MPFR gives e = 1, so bits = 63 and 22 + 45 = 67 digits are requested. Both
    // branches yield more than 15 digits, which NumberText needs for its rounding digit.
    const long bits = 64 - e;
    const std::size_t digits =
        bits > 0 ? 22 + static_cast<std::size_t>(std::ceil(static_cast<double>(bits) * 0.69898))
                 : 4 + static_cast<std::size_t>(std::ceil(static_cast<double>(e) * 0.30103));
    // The flag is sticky, so an earlier inexact operation would otherwise trip the exactness check
    // below.
    mpfr_clear_inexflag();
    char* text = mpfr_get_str(nullptr, &exponent, 10, digits, x.get(), MPFR_RNDN);
    if (!text) throw std::logic_error("mpfr_get_str failed");
    std::string s(text);
    mpfr_free_str(text);
    if (mpfr_inexflag_p()) throw std::logic_error("decimal digits not exact");
    if (!s.empty() && s[0] == '-') s.erase(0, 1);
    return s;
}

}  // namespace

Num ReadNumber(const std::string& text, const std::string& separator) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && text[begin] == ' ') ++begin;
    while (end > begin && text[end - 1] == ' ') --end;

    std::string normal;
    std::size_t i = begin;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') normal += '-';
        ++i;
    }
    std::string whole, fraction;
    while (i < end && IsDigit(text[i])) whole += text[i++];
    // The second condition keeps the separator inside the trimmed part: compare also sees the
    // trailing blanks, which a blank separator would match.
    if (!separator.empty() && text.compare(i, separator.size(), separator) == 0 &&
        i + separator.size() <= end) {
        i += separator.size();
        while (i < end && IsDigit(text[i])) fraction += text[i++];
    }
    if (whole.empty() && fraction.empty()) NotAFloat(text);
    std::string exponent;
    bool negativeExponent = false;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        while (i < end && IsDigit(text[i])) exponent += text[i++];
        if (exponent.empty()) NotAFloat(text);
    }
    if (i != end) NotAFloat(text);

    const bool zeroMantissa = (whole + fraction).find_first_not_of('0') == std::string::npos;
    const std::size_t firstDigit = exponent.find_first_not_of('0');
    // Leading zeros go first so that the length measures size: "0000000005" counts as one digit.
    // Beyond seven digits, 1e-12345678 becomes a zero that keeps its sign, and 1e12345678 is a
    // Fault.
    exponent = firstDigit == std::string::npos ? "0" : exponent.substr(firstDigit);
    if (exponent.size() > 7) {
        // Far beyond either end of the extended range.
        if (zeroMantissa || negativeExponent) {
            Num zero;
            return normal == "-" ? -zero : zero;
        }
        NotAFloat(text);
    }
    normal += (whole.empty() ? "0" : whole) + "." + (fraction.empty() ? "0" : fraction) + "e" +
              (negativeExponent ? "-" : "") + exponent;

    Num value;
    {
        // MPFR puts the significand in [0.5, 1), so these limits span 2^-16445 up to just below
        // 2^16384. They are shared library state: they must be set before the conversion and
        // restored before the Fault below can be thrown.
        const mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
        mpfr_set_emin(-16444);
        mpfr_set_emax(16384);
        int inexact = mpfr_strtofr(value.get(), normal.c_str(), nullptr, 10, MPFR_RNDN);
        inexact = mpfr_check_range(value.get(), inexact, MPFR_RNDN);
        // Takes the rounding direction of the conversion, so a subnormal result is not rounded
        // twice. It works from the current minimum exponent and therefore must precede the
        // restore.
        mpfr_subnormalize(value.get(), inexact, MPFR_RNDN);
        mpfr_set_emin(emin);
        mpfr_set_emax(emax);
    }
    if (value.IsInf()) NotAFloat(text);
    return value;
}

std::int64_t ReadInteger(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i < text.size() && (text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i == text.size()) NotAnInteger(text);
    // The negative side reaches one further, so "-2147483648" is accepted and "2147483648" is not.
    // Checking after each digit keeps the product far below the 64-bit limit however long the text
    // is.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = base == 16 ? HexValue(text[i]) : (IsDigit(text[i]) ? text[i] - '0' : -1);
        if (digit < 0) NotAnInteger(text);
        magnitude = magnitude * base + digit;
        if (magnitude > limit) NotAnInteger(text);
    }
    return negative ? -magnitude : magnitude;
}

std::string NumberText(const Num& x, const std::string& separator) {
    if (x.IsNan()) return "NAN";
    if (x.IsInf()) return x.IsNegative() ? "-INF" : "INF";
    if (x.IsZero()) return "0";

    mpfr_exp_t exponent = 0;
    std::string digits = ExactDigits(x, exponent);
    // The digits are exact, so looking at the sixteenth alone decides correctly, a tie included.
    const bool roundUp = digits.size() > 15 && digits[15] >= '5';
    digits.resize(15, '0');
    if (roundUp) {
        int k = 14;
        while (k >= 0 && digits[k] == '9') digits[k--] = '0';
        // A run of nines carries out: 9.999999999999996 becomes "1" followed by zeros with the
        // exponent raised from 1 to 2, shown as "10".
        if (k < 0) {
            digits = "1" + digits.substr(0, 14);
            ++exponent;
        } else {
            ++digits[k];
        }
    }
    digits.erase(digits.find_last_not_of('0') + 1);

    std::string text = x.IsNegative() ? "-" : "";
    // value = 0.digits * 10^exponent: plain for 1E-4 <= |value| < 1E15.
    if (exponent >= -3 && exponent <= 15) {
        // With digits "125", exponent 2 gives "12.5", exponent 5 gives "12500" and exponent -1
        // gives "0.0125".
        const long point = static_cast<long>(exponent);
        const long count = static_cast<long>(digits.size());
        if (point <= 0) {
            text += "0" + separator + std::string(static_cast<std::size_t>(-point), '0') + digits;
        } else if (point >= count) {
            text += digits + std::string(static_cast<std::size_t>(point - count), '0');
        } else {
            text += digits.substr(0, static_cast<std::size_t>(point)) + separator +
                    digits.substr(static_cast<std::size_t>(point));
        }
        return text;
    }
    text += digits.substr(0, 1);
    if (digits.size() > 1) text += separator + digits.substr(1);
    const long power = static_cast<long>(exponent) - 1;
    text += "E" + (power < 0 ? "-" + std::to_string(-power) : std::to_string(power));
    return text;
}

std::string IntegerText(std::int64_t value) { return std::to_string(value); }

std::string ShownErrorText(const std::string& message) {
    // The cast makes bytes above 127, as in UTF-8 Cyrillic text, sort after "."; as signed
    // characters they would be negative and get no point.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
    return message;
}

}  // namespace olvref
