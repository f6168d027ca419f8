// SplitPastedCells on any pasted text, against a reference written another
// way: every line end made LF first, then split at LF, empty lines dropped
// from the end, then each line split at tabs. Also: no cell holds a line end
// or a tab, and the cells with their separators give back every other byte in
// order. A text of several cells longer than the edit holds is refused by the
// conversions naming exactly its first 255 characters.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Conversions.h"
#include "core/PastedCells.h"
#include "core/Prompt.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

using olv::fuzz::Expect;
using olv::fuzz::Printable;

std::vector<std::string> Split(const std::string& text, char at) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == at)
            parts.emplace_back();
        else
            parts.back().push_back(c);
    }
    return parts;
}

std::vector<std::string> Reference(const std::string& text) {
    std::string lf;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            lf.push_back('\n');
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            lf.push_back(text[i]);
        }
    }
    std::vector<std::string> lines = Split(lf, '\n');
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    std::vector<std::string> cells;
    for (const std::string& line : lines)
        for (std::string& cell : Split(line, '\t')) cells.push_back(std::move(cell));
    return cells;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> cells = olv::SplitPastedCells(text);
    const std::string shown = Printable(text);
    Expect(cells == Reference(text), "cells differ from the reference for " + shown);

    std::string kept, cellBytes;
    for (char c : text)
        if (c != '\r' && c != '\n' && c != '\t') kept.push_back(c);
    for (const std::string& cell : cells) {
        Expect(cell.find_first_of("\r\n\t") == std::string::npos,
               "a cell holds a separator for " + shown);
        cellBytes += cell;
    }
    Expect(cellBytes == kept, "bytes lost or added for " + shown);

    // Only ASCII here, so characters are bytes: a cell beyond the edit is
    // refused naming its first 255 bytes, whatever they are.
    for (const std::string& cell : cells) {
        bool ascii = true;
        for (unsigned char c : cell) ascii = ascii && c < 0x80;
        if (!ascii || cell.size() <= static_cast<std::size_t>(olv::kPromptMaxLength)) continue;
        const std::string first = cell.substr(0, olv::kPromptMaxLength);
        olv::SetDecimalSeparator(".");
        Expect(olv::fuzz::ErrorOf([&] { olv::TextToNumber(cell); }) ==
                   "'" + first + "' is not a valid floating point value",
               "an over-long cell was not refused as a number: " + shown);
        Expect(olv::fuzz::ErrorOf([&] { olv::TextToInteger(cell); }) ==
                   "'" + first + "' is not a valid integer value",
               "an over-long cell was not refused as an integer: " + shown);
    }
    return 0;
}
