// NumberToText on any single, double or extended bit pattern, with "." or ","
// as the decimal separator. The text
//  - is the exact value rounded to 15 significant digits, ties away from zero,
//    as worked out here digit by digit with big integers;
//  - has the general format's grammar: at most 15 significant digits, no
//    trailing zeros, plain notation for 0.0001 <= |x| < 1E15 and scientific
//    otherwise, "INF", "-INF", "NAN";
//  - reads back with TextToNumber: a single stored from it is the same single;
//    a double or extended value is within half a unit of the 15th digit.
// Extended patterns the hardware does not take as numbers (unnormals,
// pseudo-infinities, pseudo-not-a-numbers) are not-a-numbers to it.
//
// Input: one selector byte (bit 0: "," instead of "."; bits 1 to 7 modulo 3:
// single, double, extended), then the pattern, little-endian, zero-padded.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <regex>
#include <string>

#include "core/Conversions.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/support/ExactDecimal.h"

namespace {

using olv::fuzz::BinaryValue;
using olv::fuzz::Expect;
using olv::fuzz::Printable;

enum class Width { Single, Double, Extended };

// A bit pattern as the arithmetic sees it.
struct Decoded {
    enum Kind { Number, Infinity, NotANumber } kind = NotANumber;
    bool negative = false;
    BinaryValue magnitude;  // for numbers; significand 0 for zero
};

Decoded DecodeIeee(std::uint64_t bits, int fractionBits, int exponentBits) {
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << fractionBits) - 1);
    const int maxExponent = (1 << exponentBits) - 1;
    const int biased =
        static_cast<int>((bits >> fractionBits) & static_cast<std::uint64_t>(maxExponent));
    const int bias = maxExponent / 2;
    Decoded d;
    d.negative = (bits >> (fractionBits + exponentBits)) & 1;
    if (biased == maxExponent) {
        d.kind = fraction == 0 ? Decoded::Infinity : Decoded::NotANumber;
    } else if (biased == 0) {
        d.kind = Decoded::Number;
        d.magnitude = {fraction, 1 - bias - fractionBits};
    } else {
        d.kind = Decoded::Number;
        d.magnitude = {fraction | (std::uint64_t{1} << fractionBits), biased - bias - fractionBits};
    }
    return d;
}

// The 80-bit format stores its integer bit. With a zero exponent field the
// value is significand * 2^-16445 whatever that bit says (pseudo-denormals
// included); with any other exponent field a clear integer bit is not a number.
Decoded DecodeExtended(std::uint64_t significand, std::uint16_t signAndExponent) {
    const int biased = signAndExponent & 0x7FFF;
    const bool integerBit = significand >> 63;
    Decoded d;
    d.negative = signAndExponent >> 15;
    if (biased == 0x7FFF) {
        d.kind = integerBit && (significand << 1) == 0 ? Decoded::Infinity : Decoded::NotANumber;
    } else if (biased == 0) {
        d.kind = Decoded::Number;
        d.magnitude = {significand, -16445};
    } else if (integerBit) {
        d.kind = Decoded::Number;
        d.magnitude = {significand, biased - 16383 - 63};
    }
    return d;
}

std::string ExpectedText(const Decoded& d, const std::string& separator) {
    if (d.kind == Decoded::NotANumber) return "NAN";
    if (d.kind == Decoded::Infinity) return d.negative ? "-INF" : "INF";
    if (d.magnitude.significand == 0) return "0";
    return olv::fuzz::GeneralFormat(d.negative, d.magnitude, separator);
}

// The grammar of the format, checked without the digits' values.
void CheckGrammar(const std::string& text, char separator, const std::string& shown) {
    if (text == "NAN" || text == "INF" || text == "-INF" || text == "0") return;
    // sign, whole digits, fraction digits ending in a non-zero digit, exponent
    static const std::regex plainPoint(R"(-?(0|[1-9][0-9]*)(?:\.([0-9]*[1-9]))?)");
    static const std::regex plainComma(R"(-?(0|[1-9][0-9]*)(?:,([0-9]*[1-9]))?)");
    static const std::regex scientificPoint(R"(-?([1-9])(?:\.([0-9]*[1-9]))?E(-?[1-9][0-9]*))");
    static const std::regex scientificComma(R"(-?([1-9])(?:,([0-9]*[1-9]))?E(-?[1-9][0-9]*))");
    const bool comma = separator == ',';
    std::smatch m;
    if (std::regex_match(text, m, comma ? plainComma : plainPoint)) {
        const std::string whole = m[1].str(), fraction = m[2].str();
        Expect(whole.size() <= 15, shown + ": plain text of 1E15 or more");
        const bool belowOne = whole == "0";
        Expect(!belowOne || !fraction.empty(), shown + ": a zero that is not \"0\"");
        const std::size_t leadingZeros = belowOne ? fraction.find_first_not_of('0') : 0;
        Expect(leadingZeros <= 3, shown + ": plain text below 0.0001");
        const std::size_t significant =
            (belowOne ? 0 : whole.size()) + fraction.size() - leadingZeros;
        Expect(significant <= 15, shown + ": more than 15 significant digits");
        return;
    }
    Expect(std::regex_match(text, m, comma ? scientificComma : scientificPoint),
           shown + ": neither plain nor scientific notation");
    Expect(1 + m[2].length() <= 15, shown + ": more than 15 significant digits");
    const int exponent = std::stoi(m[3].str());
    Expect(exponent < -4 || exponent >= 15, shown + ": scientific notation where plain belongs");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const char separator = (data[0] & 1) ? ',' : '.';
    const auto width = static_cast<Width>((data[0] >> 1) % 3);
    unsigned char pattern[10] = {};
    std::memcpy(pattern, data + 1, std::min(size - 1, sizeof pattern));
    olv::SetDecimalSeparator(std::string(1, separator));

    long double value = 0;
    Decoded decoded;
    const char* name = "";
    switch (width) {
        case Width::Single: {
            std::uint32_t bits;
            std::memcpy(&bits, pattern, sizeof bits);
            float f;
            std::memcpy(&f, &bits, sizeof f);
            value = f;
            decoded = DecodeIeee(bits, 23, 8);
            name = "single";
            break;
        }
        case Width::Double: {
            std::uint64_t bits;
            std::memcpy(&bits, pattern, sizeof bits);
            double d;
            std::memcpy(&d, &bits, sizeof d);
            value = d;
            decoded = DecodeIeee(bits, 52, 11);
            name = "double";
            break;
        }
        case Width::Extended: {
            static_assert(std::numeric_limits<long double>::digits == 64 &&
                          sizeof(long double) >= 10);
            std::memcpy(&value, pattern, 10);
            std::uint64_t significand;
            std::uint16_t signAndExponent;
            std::memcpy(&significand, pattern, 8);
            std::memcpy(&signAndExponent, pattern + 8, 2);
            decoded = DecodeExtended(significand, signAndExponent);
            name = "extended";
            break;
        }
    }

    std::string hex;
    for (std::size_t i = width == Width::Single ? 4 : width == Width::Double ? 8 : 10; i-- > 0;) {
        static const char kHex[] = "0123456789ABCDEF";
        hex += kHex[pattern[i] >> 4];
        hex += kHex[pattern[i] & 15];
    }
    const std::string text = olv::NumberToText(value);
    const std::string shown = std::string(name) + " 0x" + hex + " printed " + Printable(text);

    Expect(text == ExpectedText(decoded, std::string(1, separator)),
           shown + ", its exact value gives " +
               Printable(ExpectedText(decoded, std::string(1, separator))));
    CheckGrammar(text, separator, shown);

    if (decoded.kind != Decoded::Number) return 0;
    long double back = 0;
    const auto error = olv::fuzz::ErrorOf([&] { back = olv::TextToNumber(text); });
    Expect(!error, shown + " does not read back: " + Printable(error.value_or("")));
    const long double x = std::ldexp(static_cast<long double>(decoded.magnitude.significand),
                                     decoded.magnitude.exponent) *
                          (decoded.negative ? -1 : 1);
    if (width == Width::Single) {
        Expect(static_cast<float>(back) == static_cast<float>(x),
               shown + " reads back as another single");
    } else {
        // Half a unit of the 15th digit is at most 5E-15 of the value; the
        // reading adds half a unit of the extended format at most.
        const long double bound =
            std::fabs(x) * 5.0001e-15L + std::numeric_limits<long double>::denorm_min();
        Expect(std::fabs(back - x) <= bound, shown + " reads back beyond the 15th digit");
    }
    return 0;
}
