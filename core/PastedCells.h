#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Prompt.h"

namespace olv {

// The cells of a pasted text, as a spreadsheet copies a block: lines (ended by
// LF, CR LF or CR), then tab characters within a line, read row by row, left
// to right. Line ends at the end are dropped; an empty cell anywhere else is a
// cell of its own (the empty text). Blanks are kept as pasted. The reader
// takes one cell at a time and counts the rest without splitting them, so
// what a paste costs beyond one pass over its text is what is taken of it.
template <typename Char>
class PastedCellReader {
public:
    explicit PastedCellReader(std::basic_string_view<Char> text) : text_(text) {
        std::size_t end = text_.size();
        while (end > 0 && IsLineEnd(text_[end - 1])) --end;
        text_ = text_.substr(0, end);
        more_ = !text_.empty();
    }

    // The next cell into `cell`, `rowEnds` whether it is its row's last;
    // false when none is left.
    bool Next(std::basic_string_view<Char>& cell, bool& rowEnds) {
        if (!more_) return false;
        std::size_t i = pos_;
        while (i < text_.size() && text_[i] != Char('\t') && !IsLineEnd(text_[i])) ++i;
        cell = text_.substr(pos_, i - pos_);
        if (i == text_.size()) {
            more_ = false;
            rowEnds = true;
            pos_ = i;
        } else if (text_[i] == Char('\t')) {
            rowEnds = false;
            pos_ = i + 1;
        } else {
            rowEnds = true;
            const bool crlf =
                text_[i] == Char('\r') && i + 1 < text_.size() && text_[i + 1] == Char('\n');
            pos_ = i + (crlf ? 2 : 1);
        }
        return true;
    }

    bool AtEnd() const { return !more_; }

    // The cells not read yet, and the rows they begin or continue.
    std::size_t CountCells() const { return Count(true); }
    std::size_t CountRows() const { return Count(false); }

private:
    static bool IsLineEnd(Char c) { return c == Char('\n') || c == Char('\r'); }

    std::size_t Count(bool cells) const {
        if (!more_) return 0;
        std::size_t n = 1;
        for (std::size_t i = pos_; i < text_.size(); ++i) {
            const Char c = text_[i];
            if (c == Char('\t')) {
                if (cells) ++n;
            } else if (IsLineEnd(c)) {
                ++n;
                if (c == Char('\r') && i + 1 < text_.size() && text_[i + 1] == Char('\n')) ++i;
            }
        }
        return n;
    }

    std::basic_string_view<Char> text_;
    std::size_t pos_ = 0;
    bool more_ = false;
};

// Every cell of the text, as above.
std::vector<std::string> SplitPastedCells(const std::string& text);

// Why cells of a paste will not be taken.
enum class NotTakenReason { None, FullSample, AfterLastYear, AfterStop };

// Why a taken cell will end the run when its question takes it: what the
// question reads (a number, a year) refuses it, exactly as if it were typed.
enum class CellFault {
    None,
    Empty,    // nothing but blanks
    NotStop,  // the stop word in another case or with blanks
    NotNumber,
    NotYear,
};

// Why a block of rows "year<TAB>value" does not fit the question it is pasted
// at; nothing of it that would shift a year into a value is entered.
enum class BlockFault {
    None,
    NotTheYearAsked,  // at a value question: the first row's year is another
    NotTheFirstYear,  // at the last-year question: the first row's year is not the first
    Gap,              // a year missing between two rows
    OutOfOrder,       // a year not after the one before (repeated or going back)
    NotARow,          // a row that is not "year<TAB>value" (STOP, an empty row, one cell)
    OneRow,           // at the first-year question: a single row, no period
};

// How the user asks a paste to be read (the dialog's choices).
struct PasteOptions {
    // The columns entered, by index: nullopt the default choice, empty every
    // cell row by row.
    std::optional<std::vector<std::size_t>> columns;
    // The numbers written with the other decimal separator read as if
    // written with the user's.
    bool otherSeparator = false;
};

// A paste read for the question it is pasted at (core/Prompt.h): the answers
// it gives, each as if typed there and at the questions after it, and what it
// leaves out.
struct PasteReading {
    std::vector<std::string> answers;          // the first answers the question pasted at
    bool header = false;                       // a header row was skipped
    bool pairs = false;                        // rows of X<TAB>Y: counted in pairs
    bool pairedRun = false;                    // the run takes X and Y in turn
    bool period = false;                       // a block of years and values answered the period
    std::int32_t firstYear = 0, lastYear = 0;  // of that period
    std::size_t yearAnswers = 2;               // of its years, those among the answers
    NotTakenReason reason = NotTakenReason::None;
    std::size_t notTaken = 0;        // cells (pairs, when counted in pairs) left out
    std::int32_t lastYearAsked = 0;  // AfterLastYear: the period's last year

    // A block with more cells a row than the question takes: its columns'
    // names (the header's cell, "" without one), the choices offered (the
    // columns each enters; empty: every cell row by row) and the one read.
    std::vector<std::string> columnNames;
    std::vector<std::vector<std::size_t>> choices;
    std::size_t chosen = 0;
    bool FromColumns() const { return !choices.empty() && !choices[chosen].empty(); }

    // The first taken cell that will end the run: its row in the pasted
    // block (from 1, the header counted), its column (from 0) where the block
    // has several, its text; how many more taken cells will fail too.
    CellFault fault = CellFault::None;
    std::size_t faultRow = 0;
    std::optional<std::size_t> faultColumn;
    std::string faultText;
    std::size_t moreFaults = 0;

    // The other decimal separator, when taken numbers are written with it
    // ("" otherwise), and how many; whether they are read with it.
    std::string otherSeparator;
    std::size_t otherSeparatorCells = 0;
    bool separatorSwapped = false;

    // A block of rows "year<TAB>value" that does not fit: the first row that
    // breaks it, the year wanted there and the year (or text) found.
    BlockFault blockFault = BlockFault::None;
    std::size_t blockFaultRow = 0;
    std::int32_t yearWanted = 0;
    std::string blockFaultText;
    // At the regression's Y question: rows "X<TAB>Y" answer from the next X
    // on; this Y is the edit's own.
    bool pairsFromNextX = false;
};

// Reads a pasted text (UTF-16, as the clipboard holds it) for a question that
// can take `capacity`:
// - a first row of words only (no cell a number, malformed or not, nor the
//   stop word), in a block of several rows, is a header and is skipped;
// - a block of several rows with more cells a row than the question takes
//   (one at a sample's value; two at an X or a Y, at a year of the period and
//   at a year's value, one there when no column holds years) enters the
//   columns chosen (see PasteOptions; by default the column most plausibly
//   meant: not a running index nor text; for X and Y the last two numeric
//   columns; for the period a column of consecutive years and the numeric
//   one after it), or every cell row by row;
// - at the last-year question, the block of the next rule answers the last
//   year and the values when it starts at the first year answered, and
//   enters nothing otherwise;
// - at the first-year question, a block of at least two rows of exactly two
//   cells whose first cells are consecutive whole years answers the period
//   from its first and last year and the values from its second column; an
//   almost such block (a gap, years out of order, a row of another shape, a
//   single row of a year and a value) is named and enters nothing;
// - at a year's value question, rows "year<TAB>value" from the year asked on
//   answer with their values, up to the first that breaks the order;
// - at the regression's Y question, rows "X<TAB>Y" answer from the next X on;
// - everything else answers one question a cell, up to what the run can take:
//   cells after the stop word, beyond a full sample or beyond the period's
//   last year are counted, not taken.
// Every taken cell is read as its question will read it (core/Conversions.h,
// the stop word exact), so the first that will end the run is named.
PasteReading ReadPaste(std::u16string_view text, const PromptCapacity& capacity,
                       const PasteOptions& options = {});

// The same reading of a pasted text given as UTF-8 bytes, without decoding
// the whole: as ReadPaste of the text Utf16OfUtf8 gives, a leading byte order
// mark dropped, for every input.
PasteReading ReadPasteUtf8(std::string_view text, const PromptCapacity& capacity,
                           const PasteOptions& options = {});

// UTF-8 bytes to UTF-16 units, at most `maxUnits` (a cut inside a surrogate
// pair keeps its first half, as a cut of the UTF-16 text does). A byte that does not begin a
// complete, shortest, valid sequence (of a code point that is no surrogate and not above U+10FFFF)
// becomes one U+FFFD and the next byte is read afresh, so a tab or a line end is never part of a
// bad sequence and the cells of the bytes decode as the cells of the whole text.
std::u16string Utf16OfUtf8(std::string_view bytes, std::size_t maxUnits = std::string_view::npos);

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf8Of(std::u16string_view text);

}  // namespace olv
