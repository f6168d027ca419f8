#include "core/Conversions.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <optional>

#include "core/Exception.h"
#include "core/Prompt.h"

namespace olv {
namespace {

static_assert(std::numeric_limits<long double>::digits == 64,
              "NumberToText reads the 64-bit significand of the extended format");

std::string& SeparatorSetting() {
    static std::string separator = ".";
    return separator;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int DigitValue(char c, int base) {
    int value = -1;
    if (IsDigit(c))
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < base ? value : -1;
}

// The prefix of a UTF-8 text that the prompt's edit holds: at most
// kPromptMaxLength characters as the edit counts them (UTF-16 units), never
// cutting a character in two. Null when the whole text fits.
std::optional<std::string> BeyondTheEdit(const std::string& text) {
    if (text.size() <= static_cast<std::size_t>(kPromptMaxLength)) return std::nullopt;
    int units = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80) continue;  // a continuation byte
        const int width = c >= 0xF0 ? 2 : 1;
        if (units + width > kPromptMaxLength) return text.substr(0, i);
        units += width;
    }
    return std::nullopt;
}

[[noreturn]] void RaiseInvalidInteger(const std::string& text) {
    throw Exception("'" + text + "' is not a valid integer value");
}

[[noreturn]] void RaiseInvalidNumber(const std::string& text) {
    throw Exception("'" + text + "' is not a valid floating point value");
}

// strtold in the C locale, whatever locale the process runs in (Qt sets the
// user's at start-up).
long double ParseInCLocale(const char* text) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return strtold_l(text, nullptr, cLocale);
}

constexpr int kShownDigits = 15;
// Digits asked of the C library before rounding to kShownDigits ourselves.
// Only when the digits after the 15th read exactly 5000... can the value be a
// tie (or too close to one to tell), and only then are the exact digits needed.
constexpr int kFastDigits = 24;

// The first `count` significant digits of a finite positive `magnitude`,
// correctly rounded by the C library, into `digits`; returns the decimal
// exponent of the first digit.
int SignificantDigits(long double magnitude, int count, std::string& digits) {
    char small[kFastDigits + 32];
    std::string large;
    char* buffer = small;
    std::size_t size = sizeof small;
    if (static_cast<std::size_t>(count) + 32 > size) {
        large.resize(static_cast<std::size_t>(count) + 32);
        buffer = large.data();
        size = large.size();
    }
    const int length = std::snprintf(buffer, size, "%.*Le", count - 1, magnitude);

    // "d<radix>ddd...e±x": the radix character is the process locale's and is
    // skipped; the digits are ASCII in every locale.
    digits.clear();
    int i = 0;
    for (; i < length && buffer[i] != 'e'; ++i) {
        if (IsDigit(buffer[i])) digits.push_back(buffer[i]);
    }
    ++i;
    const bool negativeExponent = i < length && buffer[i] == '-';
    if (i < length && (buffer[i] == '-' || buffer[i] == '+')) ++i;
    int exponent = 0;
    for (; i < length && IsDigit(buffer[i]); ++i) exponent = exponent * 10 + (buffer[i] - '0');
    return negativeExponent ? -exponent : exponent;
}

// How many significant digits the exact decimal expansion of `magnitude` has
// at most, given the decimal exponent of its first digit. The value is
// odd * 2^e; for e < 0 that is N / 10^-e with N an integer.
int ExactDigitCount(long double magnitude, int decimalExponent) {
    int binaryExponent = 0;
    const long double fraction = std::frexp(magnitude, &binaryExponent);
    const auto significand = static_cast<unsigned long long>(std::ldexp(fraction, 64));
    const int lowestBitExponent = binaryExponent - 64 + std::countr_zero(significand);
    const int fractionDigits = lowestBitExponent < 0 ? -lowestBitExponent : 0;
    return decimalExponent + 1 + fractionDigits;
}

// The first kShownDigits significant digits of a finite positive
// `magnitude` below 1E15 and not below 2^-60, cut, and whether the exact
// rest is at least half a unit of the last of them; returns the decimal
// exponent of the first digit. The value is m / 2^k with a 64-bit m and
// k <= 124, so its fraction, times ten, stays within 128 bits: each digit is
// exact, and so is the rest. False where `magnitude` lies outside that range.
bool ShownDigitsExactly(long double magnitude, std::string& digits, int& exponent, bool& roundUp) {
    int binaryExponent = 0;
    const long double fraction = std::frexp(magnitude, &binaryExponent);
    const int k = 64 - binaryExponent;  // magnitude = m / 2^k
    if (k < 1 || k > 124) return false;
    const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    const std::uint64_t whole = k >= 64 ? 0 : m >> k;
    if (whole >= 1000000000000000ULL) return false;
    using Wide = unsigned __int128;
    const Wide unit = Wide{1} << k;
    Wide rest = k >= 64 ? Wide{m} : Wide{m & ((std::uint64_t{1} << k) - 1)};

    digits.clear();
    exponent = -1;
    if (whole > 0) {
        digits = std::to_string(whole);
        exponent = static_cast<int>(digits.size()) - 1;
    }
    while (digits.size() < static_cast<std::size_t>(kShownDigits)) {
        rest *= 10;
        const auto digit = static_cast<char>('0' + static_cast<int>(rest >> k));
        rest &= unit - 1;
        if (digits.empty() && digit == '0')
            --exponent;
        else
            digits.push_back(digit);
    }
    roundUp = rest >= unit / 2;
    return true;
}

void AppendZeros(std::string& text, int count) {
    if (count > 0) text.append(static_cast<std::size_t>(count), '0');
}

}  // namespace

void SetDecimalSeparator(const std::string& separator) {
    // An empty separator would make "1.5" and "15" the same text.
    SeparatorSetting() = separator.empty() ? std::string(".") : separator;
}

const std::string& DecimalSeparator() { return SeparatorSetting(); }

std::optional<std::int32_t> TryTextToInteger(const std::string& text) {
    if (BeyondTheEdit(text)) return std::nullopt;
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && text[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i == n) return std::nullopt;

    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    std::uint64_t magnitude = 0;
    for (; i < n; ++i) {
        const int digit = DigitValue(text[i], base);
        if (digit < 0) return std::nullopt;
        magnitude =
            magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        if (magnitude > limit) return std::nullopt;
    }
    const auto value = static_cast<std::int64_t>(magnitude);
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::optional<long double> TryTextToNumber(const std::string& text) {
    if (BeyondTheEdit(text)) return std::nullopt;
    const std::string& separator = DecimalSeparator();
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && text[begin] == ' ') ++begin;
    while (end > begin && text[end - 1] == ' ') --end;

    // The accepted form, rewritten for the C locale: sign, digits "." digits,
    // "e", sign, digits.
    std::string normal;
    normal.reserve(end - begin + 4);
    std::size_t i = begin;
    if (i < end && (text[i] == '+' || text[i] == '-')) normal.push_back(text[i++]);
    std::size_t mantissaDigits = 0;
    for (; i < end && IsDigit(text[i]); ++i, ++mantissaDigits) normal.push_back(text[i]);
    if (i < end && text.compare(i, separator.size(), separator) == 0) {
        normal.push_back('.');
        i += separator.size();
        for (; i < end && IsDigit(text[i]); ++i, ++mantissaDigits) normal.push_back(text[i]);
    }
    if (mantissaDigits == 0) return std::nullopt;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        normal.push_back('e');
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-')) normal.push_back(text[i++]);
        std::size_t exponentDigits = 0;
        for (; i < end && IsDigit(text[i]); ++i, ++exponentDigits) normal.push_back(text[i]);
        if (exponentDigits == 0) return std::nullopt;
    }
    if (i != end) return std::nullopt;

    // Underflow to a subnormal or to zero is accepted; only overflow is an error.
    const long double value = ParseInCLocale(normal.c_str());
    if (std::isinf(value)) return std::nullopt;
    return value;
}

std::int32_t TextToInteger(const std::string& text) {
    if (const auto shown = BeyondTheEdit(text)) RaiseInvalidInteger(*shown);
    if (const auto value = TryTextToInteger(text)) return *value;
    RaiseInvalidInteger(text);
}

long double TextToNumber(const std::string& text) {
    if (const auto shown = BeyondTheEdit(text)) RaiseInvalidNumber(*shown);
    if (const auto value = TryTextToNumber(text)) return *value;
    RaiseInvalidNumber(text);
}

std::string NumberToText(long double value) {
    // One multiplication gives the encoding the arithmetic itself would hold:
    // a pseudo-denormal becomes the normal number it stands for, an unnormal
    // or a pseudo-infinity a not-a-number. The C library reads the raw bits.
    static volatile long double one = 1;
    value *= one;
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    if (value == 0) return "0";

    const long double magnitude = std::fabs(value);
    std::string digits;
    int exponent = 0;
    bool roundUp = false;
    if (!ShownDigitsExactly(magnitude, digits, exponent, roundUp)) {
        exponent = SignificantDigits(magnitude, kFastDigits, digits);
        if (digits.size() != static_cast<std::size_t>(kFastDigits))
            return "NAN";  // not a number encoding
        if (digits[kShownDigits] == '5' &&
            digits.find_first_not_of('0', kShownDigits + 1) == std::string::npos) {
            const int exact = ExactDigitCount(magnitude, exponent);
            exponent =
                SignificantDigits(magnitude, exact > kFastDigits ? exact : kFastDigits, digits);
        }
        // With the digits after the 15th either exact or known not to be
        // 5000..., a 5 or more there means at least half.
        roundUp = digits[kShownDigits] >= '5';
        digits.resize(kShownDigits);
    }

    // At least half a unit of the 15th digit: round away from zero.
    if (roundUp) {
        int k = kShownDigits - 1;
        while (k >= 0 && digits[static_cast<std::size_t>(k)] == '9')
            digits[static_cast<std::size_t>(k--)] = '0';
        if (k >= 0) {
            ++digits[static_cast<std::size_t>(k)];
        } else {
            digits[0] = '1';
            ++exponent;
        }
    }
    digits.erase(digits.find_last_not_of('0') + 1);

    const std::string& separator = DecimalSeparator();
    const int count = static_cast<int>(digits.size());
    std::string text;
    text.reserve(23);  // the longest text with a one-byte separator: "-1.23456789012345E-4951"
    if (value < 0) text.push_back('-');
    if (exponent >= -4 && exponent < kShownDigits) {
        if (exponent < 0) {
            text += '0';
            text += separator;
            AppendZeros(text, -exponent - 1);
            text += digits;
        } else if (count <= exponent + 1) {
            text += digits;
            AppendZeros(text, exponent + 1 - count);
        } else {
            text.append(digits, 0, static_cast<std::size_t>(exponent) + 1);
            text += separator;
            text.append(digits, static_cast<std::size_t>(exponent) + 1);
        }
    } else {
        text += digits[0];
        if (count > 1) {
            text += separator;
            text.append(digits, 1);
        }
        text += 'E';
        text += std::to_string(exponent);
    }
    return text;
}

std::string IntegerToText(std::int32_t value) { return std::to_string(value); }

}  // namespace olv
