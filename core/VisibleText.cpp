#include "core/VisibleText.h"

#include <cstdio>

namespace olv {
namespace {

// The code point of the hidden character that starts at `at`, and its
// length in bytes; a length of 0 when the character there shows.
struct Hidden {
    char32_t code = 0;
    std::size_t length = 0;
};

Hidden HiddenAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t k) {
        return at + k < text.size() ? static_cast<unsigned char>(text[at + k]) : 0u;
    };
    const unsigned b0 = byte(0);
    if (b0 == '\n') return {};
    if (b0 < 0x20 || b0 == 0x7f) return {b0, 1};
    // U+0080 to U+009F: C2 80 to C2 9F.
    if (b0 == 0xc2 && byte(1) >= 0x80 && byte(1) <= 0x9f) return {byte(1), 2};
    // U+061C: D8 9C.
    if (b0 == 0xd8 && byte(1) == 0x9c) return {0x061c, 2};
    if (b0 == 0xe2) {
        const unsigned b1 = byte(1);
        const unsigned b2 = byte(2);
        if (b2 < 0x80 || b2 > 0xbf) return {};
        const char32_t code = 0x2000 + ((b1 & 0x3f) << 6) + (b2 & 0x3f);
        if (b1 == 0x80 && (code == 0x200e || code == 0x200f || (code >= 0x2028 && code <= 0x202e)))
            return {code, 3};
        if (b1 == 0x81 && code >= 0x2066 && code <= 0x2069) return {code, 3};
    }
    return {};
}

}  // namespace

std::string WithVisibleEscapes(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Hidden hidden = HiddenAt(text, at);
        if (hidden.length == 0) {
            shown += text[at++];
            continue;
        }
        at += hidden.length;
        char escape[8];
        if (hidden.code == 0)
            std::snprintf(escape, sizeof escape, "\\0");
        else if (hidden.code < 0x100)
            std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned>(hidden.code));
        else
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(hidden.code));
        shown += escape;
    }
    return shown;
}

}  // namespace olv
