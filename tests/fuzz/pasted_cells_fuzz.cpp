// SplitPastedCells on any pasted text, against a reference written another
// way: every line end made LF first, then split at LF, empty lines dropped
// from the end, then each line split at tabs. Also: no cell holds a line end
// or a tab, and the cells with their separators give back every other byte in
// order. A text of several cells longer than the edit holds is refused by the
// conversions naming exactly its first 255 characters.
#include <cstdint>
#include <string>
#include <string_view>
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

// The ways a paste is read: the default, the first choice of columns with the
// other decimal separator, and every cell row by row (the last two where the
// default reading offers columns).
std::vector<olv::PasteOptions> Readings(const olv::PasteReading& first) {
    std::vector<olv::PasteOptions> readings(1);
    if (first.choices.empty()) return readings;
    olv::PasteOptions chosen;
    chosen.columns = first.choices.front();
    chosen.otherSeparator = true;
    readings.push_back(chosen);
    olv::PasteOptions cells;
    cells.columns = std::vector<std::size_t>{};
    readings.push_back(cells);
    return readings;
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

    // Read for a question, every cell row by row, the same text (each byte
    // one UTF-16 unit) gives the cells in order, each cut one unit beyond the
    // edit, never more than the question can take, and counts the rest.
    std::u16string units(text.begin(), text.end());
    for (auto& u : units) u = static_cast<unsigned char>(u);
    for (std::size_t take : {std::size_t{1}, std::size_t{3}, std::size_t{499}}) {
        olv::PromptCapacity capacity;
        capacity.answers = take;
        capacity.stopWord = true;
        // Every cell row by row.
        olv::PasteOptions rowByRow;
        rowByRow.columns = std::vector<std::size_t>{};
        const olv::PasteReading r = olv::ReadPaste(units, capacity, rowByRow);
        Expect(r.answers.size() <= take, "more answers than the question takes for " + shown);
        std::size_t skipped = 0;
        if (r.header) {
            // The header row: the cells of the first row.
            olv::PastedCellReader<char> reader(text);
            std::string_view cell;
            bool rowEnds = false;
            while (reader.Next(cell, rowEnds) && (++skipped, !rowEnds)) {
            }
        }
        for (std::size_t i = 0; i < r.answers.size(); ++i) {
            Expect(skipped + i < cells.size(), "an answer beyond the cells for " + shown);
            const std::string& cell = cells[skipped + i];
            bool ascii = true;
            for (unsigned char c : cell) ascii = ascii && c < 0x80;
            // Bytes beyond ASCII are converted (each a unit of its own), not copied.
            if (!ascii) continue;
            Expect(r.answers[i] == cell.substr(0, olv::kPromptMaxLength + 1),
                   "an answer is not its cell for " + shown);
        }
        Expect(skipped + r.answers.size() + r.notTaken == cells.size(),
               "cells neither taken nor counted for " + shown);
    }
    // Every question, every choice it offers: never more answers than the
    // question's run takes, a chosen choice among those offered, a named cell
    // in a row of the text.
    const std::size_t rows = olv::PastedCellReader<char16_t>(units).CountRows();
    olv::PromptCapacity questions[6];
    questions[0].kind = olv::PromptCapacity::Kind::FirstYear;
    questions[0].answers = 501;
    questions[0].longestPeriod = 499;
    questions[1].kind = olv::PromptCapacity::Kind::YearValue;
    questions[1].answers = 3;
    questions[1].year = 2000;
    questions[2].kind = olv::PromptCapacity::Kind::LastYear;
    questions[2].answers = 500;
    questions[2].year = 2000;
    questions[2].longestPeriod = 499;
    for (std::size_t place : {std::size_t{0}, std::size_t{1}}) {
        olv::PromptCapacity& c = questions[3 + place];
        c.answers = 8 - place;
        c.stride = 2;
        c.place = place;
        c.stopWord = true;
    }
    questions[5].answers = 499;
    questions[5].stopWord = true;
    for (const olv::PromptCapacity& c : questions) {
        for (const olv::PasteOptions& options : Readings(olv::ReadPaste(units, c))) {
            const olv::PasteReading r = olv::ReadPaste(units, c, options);
            Expect(r.answers.size() <= c.answers,
                   "more answers than the question's run takes for " + shown);
            Expect(r.choices.empty() || r.chosen < r.choices.size(),
                   "the chosen columns are not among the choices for " + shown);
            Expect(r.fault == olv::CellFault::None || (r.faultRow >= 1 && r.faultRow <= rows),
                   "a named cell outside the text's rows for " + shown);
            Expect(r.blockFault == olv::BlockFault::None || r.blockFaultRow >= 1,
                   "a block fault without its row for " + shown);
            // The last year never answers a period that starts at another
            // first year; the Y's chosen columns answer from the next X on.
            Expect(
                c.kind != olv::PromptCapacity::Kind::LastYear || !r.period || r.firstYear == c.year,
                "a period from another first year at the last year for " + shown);
            Expect(c.stride != 2 || c.place != 1 || !r.FromColumns() || r.pairsFromNextX,
                   "chosen columns read from this Y for " + shown);
        }
    }
    // The same bytes as UTF-8, read without decoding the whole, read as the
    // text they decode to (a leading byte order mark dropped).
    std::string_view body = text;
    if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
    const std::u16string decoded = olv::Utf16OfUtf8(body);
    for (const olv::PromptCapacity& c : questions) {
        for (const olv::PasteOptions& options : Readings(olv::ReadPaste(decoded, c))) {
            const olv::PasteReading a = olv::ReadPasteUtf8(text, c, options);
            const olv::PasteReading b = olv::ReadPaste(decoded, c, options);
            Expect(a.answers == b.answers && a.header == b.header && a.choices == b.choices &&
                       a.chosen == b.chosen && a.columnNames == b.columnNames &&
                       a.notTaken == b.notTaken && a.reason == b.reason && a.fault == b.fault &&
                       a.faultRow == b.faultRow && a.faultText == b.faultText &&
                       a.moreFaults == b.moreFaults && a.blockFault == b.blockFault &&
                       a.blockFaultText == b.blockFaultText && a.period == b.period &&
                       a.otherSeparatorCells == b.otherSeparatorCells,
                   "the bytes read otherwise than the text they decode to for " + shown);
        }
    }
    return 0;
}
