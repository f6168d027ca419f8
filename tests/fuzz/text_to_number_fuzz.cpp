// TextToNumber on any text of up to 765 bytes (the longest a prompt returns:
// 255 UTF-16 characters of up to 3 bytes each), with "." or "," as the decimal
// separator. A text of the accepted form gives its correctly rounded extended
// value; every other text, and a value beyond the extended range, raises the
// conversion error quoting the text as typed; a text of more than 255
// characters (only a pasted cell can be one) the error quoting its first 255.
//
// Input: one byte choosing the separator ('c' or any odd byte: ",", else
// "."), then the text.
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include <regex>
#include <string>

#include "core/Conversions.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

using olv::fuzz::Expect;
using olv::fuzz::Printable;

// 255 characters of the Basic Multilingual Plane beyond U+07FF, 3 bytes each;
// a character beyond it takes 2 of the 255 and 4 bytes.
constexpr std::size_t kLongestText = 3 * 255;

// The accepted form, written out as a pattern: blanks, sign, digits on at
// least one side of the separator, a signed exponent, blanks.
bool IsAcceptedForm(const std::string& text, char separator) {
    static const std::regex withPoint(R"( *[+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+)([eE][+-]?[0-9]+)? *)");
    static const std::regex withComma(R"( *[+-]?([0-9]+(,[0-9]*)?|,[0-9]+)([eE][+-]?[0-9]+)? *)");
    return std::regex_match(text, separator == ',' ? withComma : withPoint);
}

// The value of an accepted text as the C library reads it: blanks dropped, the
// separator made ".", strtold in the C locale.
long double ReferenceValue(const std::string& text, char separator) {
    std::string normal;
    for (char c : text) {
        if (c == ' ') continue;
        normal.push_back(c == separator ? '.' : c);
    }
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return strtold_l(normal.c_str(), nullptr, cLocale);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const char separator = (data[0] == 'c' || (data[0] & 1)) ? ',' : '.';
    const std::string text(reinterpret_cast<const char*>(data) + 1,
                           std::min(size - 1, kLongestText));
    olv::SetDecimalSeparator(std::string(1, separator));

    long double value = 0;
    const auto error = olv::fuzz::ErrorOf([&] { value = olv::TextToNumber(text); });

    const std::string shown = Printable(text) + " with separator '" + separator + "'";
    if (const auto prefix = olv::fuzz::PromptPrefixOfLonger(text)) {
        Expect(error == "'" + *prefix + "' is not a valid floating point value",
               shown + " is longer than a prompt holds and must be refused, got " +
                   (error ? Printable(*error)
                          : "the value " + std::to_string(static_cast<double>(value))));
        return 0;
    }
    const bool accepted = IsAcceptedForm(text, separator);
    const long double reference = accepted ? ReferenceValue(text, separator) : 0;
    if (!accepted || std::isinf(reference)) {
        Expect(error == "'" + text + "' is not a valid floating point value",
               shown + " must raise the conversion error, got " +
                   (error ? Printable(*error)
                          : "the value " + std::to_string(static_cast<double>(value))));
        return 0;
    }
    Expect(!error, shown + " must be accepted, got " + Printable(error.value_or("")));
    // Bit for bit, the sign of zero included.
    Expect(value == reference && std::signbit(value) == std::signbit(reference),
           shown + " read as " + std::to_string(static_cast<double>(value)) +
               ", not its correctly rounded value");
    return 0;
}
