#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace olv {

// The user's decimal separator (UTF-8), used by TextToNumber and NumberToText.
// The window layer sets it from the system locale at start-up; tests set it.
void SetDecimalSeparator(const std::string& separator);
const std::string& DecimalSeparator();

// Leading blanks, an optional sign, then decimal digits, or hexadecimal digits
// after "$" or after "x"/"X" with or without a leading 0. The value must fit a
// signed 32-bit integer. Anything else raises
// "'<text>' is not a valid integer value".
std::int32_t TextToInteger(const std::string& text);

// Blanks around, an optional sign, digits with the decimal separator (digits on
// at least one side of it), an optional exponent ("E" or "e", signed). The
// result is the correctly rounded extended value. Anything else, or a value
// beyond the extended range, raises "'<text>' is not a valid floating point value".
long double TextToNumber(const std::string& text);

// General format: at most 15 significant digits (the exact value rounded, ties
// away from zero), no trailing zeros; plain notation for 0.0001 <= |x| < 1E15
// and for 0, else scientific ("1E15", "9.999E-5", "-2E20"); "INF", "-INF",
// "NAN". Singles and doubles widen to extended exactly, so a single prints
// with the digits of its exact value.
std::string NumberToText(long double value);

// Both conversions refuse a text longer than the prompt's edit holds
// (kPromptMaxLength characters; only a pasted cell can be) with their error
// naming its first kPromptMaxLength characters.

// The same two conversions without the error: nullopt wherever they raise it
// (for reading pasted cells ahead as their questions will read them).
std::optional<std::int32_t> TryTextToInteger(const std::string& text);
std::optional<long double> TryTextToNumber(const std::string& text);

std::string IntegerToText(std::int32_t value);

}  // namespace olv
