#pragma once

// The reference's own texts: reading what the user typed and writing numbers
// as the program must show them.

#include <cstdint>
#include <string>

#include "tests/reference/Arithmetic.h"

namespace olvref {

// Blanks around, an optional sign, digits with `separator` (digits on at least
// one side of it), an optional exponent ("E"/"e", optionally signed): the value
// rounded to nearest to 64 bits in the extended range. Anything else, or a
// value beyond the extended range, is the Fault
// "'<text>' is not a valid floating point value".
Num ReadNumber(const std::string& text, const std::string& separator);

// Leading blanks, an optional sign, decimal digits, or hexadecimal digits after
// "$" or after "x"/"X" with or without a leading "0"; within the signed 32-bit
// range. Anything else is the Fault "'<text>' is not a valid integer value".
std::int64_t ReadInteger(const std::string& text);

// The general format from the exact decimal value: 15 significant digits,
// ties away from zero, no trailing zeros; plain for 0.0001 <= |x| < 1E15 (after
// rounding) and for zero, otherwise "d.dddE-x"; "INF", "-INF", "NAN".
std::string NumberText(const Num& x, const std::string& separator);

std::string IntegerText(std::int64_t value);

// What the error display shows for a message: "." appended when the last
// character sorts after ".".
std::string ShownErrorText(const std::string& message);

}  // namespace olvref
