#pragma once

#include <string>
#include <string_view>

namespace olv {

// A UTF-8 text with every character that would act on the text around it
// rather than show in it written out as an escape: the C0 controls but the
// line feed (the tab, CR, ESC too), DEL, the C1 controls, the line and
// paragraph separators and the bidirectional marks, embeddings, overrides
// and isolates (U+061C, U+200E, U+200F, U+2028 to U+202E, U+2066 to U+2069).
// A NUL becomes "\0", the others below U+0100 "\x" and two lower-case hex
// digits, the rest "\u" and four. Every other byte, a backslash and bytes
// that are no UTF-8 too, stays as it is; a line feed stays a line feed.
std::string WithVisibleEscapes(std::string_view text);

}  // namespace olv
