#pragma once

// An independent reading of binary floating-point values for the fuzz
// targets: exact decimal digits by big-integer arithmetic, and the general
// number format applied to them.
#include <cstddef>
#include <cstdint>
#include <string>

namespace olv::fuzz {

// The positive value significand * 2^exponent.
struct BinaryValue {
    std::uint64_t significand = 0;
    int exponent = 0;
};

// Leading decimal digits, the first non-zero, and the decimal exponent of the
// first: 0.00125 is {"125", -3}.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
};

// The first `count` digits of the exact decimal expansion (fewer where it
// ends sooner), cut, not rounded. The significand must not be zero.
DecimalDigits LeadingDigits(BinaryValue value, std::size_t count);

// The general format of a non-zero value: its exact value rounded to 15
// significant digits with ties away from zero, trailing zeros dropped, plain
// for decimal exponents -4 to 14 after the rounding, scientific otherwise.
std::string GeneralFormat(bool negative, BinaryValue value, const std::string& separator);

}  // namespace olv::fuzz
