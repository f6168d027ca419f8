// TextToInteger on any text of up to 765 bytes (the longest a prompt returns:
// 255 UTF-16 characters of up to 3 bytes each), with "." or "," as the decimal
// separator (which must not matter): leading blanks, a sign, decimal digits or
// hexadecimal ones after "$", "x" or "0x" give the value when it fits 32 bits;
// everything else raises the conversion error quoting the text as typed, a
// text of more than 255 characters (only a pasted cell) its first 255.
//
// Input: one byte choosing the separator ('c' or any odd byte: ",", else
// "."), then the text.
#include <cstdint>
#include <cstdlib>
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

struct Reading {
    bool valid = false;
    std::int64_t value = 0;
};

// The accepted form as a pattern, and the value from the C library once the
// digits are known to be few enough for it.
Reading ReferenceReading(const std::string& text) {
    static const std::regex form(R"( *([+-]?)(?:([0-9]+)|(?:\$|0?[xX])([0-9a-fA-F]+)))");
    std::smatch match;
    if (!std::regex_match(text, match, form)) return {};
    const bool hexadecimal = match[3].matched;
    std::string digits = hexadecimal ? match[3].str() : match[2].str();
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    if (digits.size() > (hexadecimal ? 8u : 10u)) return {};
    std::int64_t value = std::strtoll(digits.c_str(), nullptr, hexadecimal ? 16 : 10);
    if (match[1].str() == "-") value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return {};
    return {true, value};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const char separator = (data[0] == 'c' || (data[0] & 1)) ? ',' : '.';
    const std::string text(reinterpret_cast<const char*>(data) + 1,
                           std::min(size - 1, kLongestText));
    olv::SetDecimalSeparator(std::string(1, separator));

    std::int32_t value = 0;
    const auto error = olv::fuzz::ErrorOf([&] { value = olv::TextToInteger(text); });

    if (const auto prefix = olv::fuzz::PromptPrefixOfLonger(text)) {
        Expect(error == "'" + *prefix + "' is not a valid integer value",
               Printable(text) + " is longer than a prompt holds and must be refused, got " +
                   (error ? Printable(*error) : "the value " + std::to_string(value)));
        return 0;
    }
    const Reading reference = ReferenceReading(text);
    if (!reference.valid) {
        Expect(error == "'" + text + "' is not a valid integer value",
               Printable(text) + " must raise the conversion error, got " +
                   (error ? Printable(*error) : "the value " + std::to_string(value)));
        return 0;
    }
    Expect(!error, Printable(text) + " must be accepted, got " + Printable(error.value_or("")));
    Expect(value == reference.value, Printable(text) + " read as " + std::to_string(value) +
                                         ", not " + std::to_string(reference.value));
    return 0;
}
