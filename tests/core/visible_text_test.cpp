// The escapes that show the characters a text would otherwise hide.
#include <gtest/gtest.h>

#include <string>

#include "core/VisibleText.h"

namespace olv {
namespace {

TEST(VisibleText, HiddenCharactersBecomeEscapesAndTheRestStays) {
    using namespace std::string_literals;
    const struct {
        const char* name;
        std::string text;
        const char* shown;
    } cases[] = {
        {"plain text, a backslash and a line feed", "a\\b\nё é 12,5", "a\\b\nё é 12,5"},
        {"NUL", "a\0b"s, "a\\0b"},
        {"C0 controls and DEL", "\x01\x07\x08\t\x0b\x0c\r\x1b\x1f\x7f",
         "\\x01\\x07\\x08\\x09\\x0b\\x0c\\x0d\\x1b\\x1f\\x7f"},
        {"the C1 controls' ends, beside U+00A0", "\xc2\x80\xc2\x85\xc2\x9f\xc2\xa0",
         "\\x80\\x85\\x9f\xc2\xa0"},
        {"Arabic letter mark",
         "1\xd8\x9c"
         "2",
         "1\\u061c2"},
        {"LRM, RLM beside ZWJ", "\xe2\x80\x8d\xe2\x80\x8e\xe2\x80\x8f",
         "\xe2\x80\x8d\\u200e\\u200f"},
        {"line and paragraph separators, embeddings and overrides",
         "\xe2\x80\xa7\xe2\x80\xa8\xe2\x80\xa9\xe2\x80\xaa\xe2\x80\xae\xe2\x80\xaf",
         "\xe2\x80\xa7\\u2028\\u2029\\u202a\\u202e\xe2\x80\xaf"},
        {"isolates between U+2065 and U+206A", "\xe2\x81\xa5\xe2\x81\xa6\xe2\x81\xa9\xe2\x81\xaa",
         "\xe2\x81\xa5\\u2066\\u2069\xe2\x81\xaa"},
        {"bytes that are no UTF-8, a cut sequence at the end", "\xff\xc2\xe2\x80",
         "\xff\xc2\xe2\x80"},
        {"an override reversing a cell",
         "1\xe2\x80\xae"
         "23abc",
         "1\\u202e23abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WithVisibleEscapes(c.text), c.shown);
    }
}

}  // namespace
}  // namespace olv
