#pragma once

// What the fuzz targets share: failing loudly (libFuzzer keeps the input of
// any abort as a finding), printing inputs, catching the toolkit's errors.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/Exception.h"

namespace olv::fuzz {

// The bytes as C-style escapes, so that a report shows blanks, control
// characters and bytes beyond ASCII as they are.
inline std::string Printable(const std::string& bytes) {
    std::string out;
    for (const unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"') {
            out.push_back(static_cast<char>(c));
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", c);
            out += escape;
        }
    }
    return "\"" + out + "\"";
}

[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "FUZZ CHECK FAILED: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

inline void Expect(bool holds, const std::string& what) {
    if (!holds) Fail(what);
}

// What of a text the prompt's edit could hold, when the text is longer: its
// first 255 characters as the edit counts them (UTF-16 units: two for a
// character beyond the Basic Multilingual Plane, whose UTF-8 lead byte is
// 0xF0 or above; a byte 10xxxxxx continues the character before it). A text
// longer than that can only be a pasted cell, and is refused, its error
// quoting those first characters.
inline std::optional<std::string> PromptPrefixOfLonger(const std::string& text) {
    constexpr int kEditUnits = 255;
    // UTF-8 never takes fewer bytes than UTF-16 units: a text of no more
    // bytes than the edit holds units fits, whatever its bytes are.
    if (text.size() <= static_cast<std::size_t>(kEditUnits)) return std::nullopt;
    int units = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x80 && byte < 0xC0) continue;
        const int width = byte >= 0xF0 ? 2 : 1;
        if (units + width > kEditUnits) return text.substr(0, at);
        units += width;
    }
    return std::nullopt;
}

// The message of the olv::Exception that `action` raises, or nothing when it
// returns. Any other exception escapes and ends the process: a finding.
template <typename Action>
std::optional<std::string> ErrorOf(Action action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return std::nullopt;
}

}  // namespace olv::fuzz
