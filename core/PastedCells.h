#pragma once

#include <cstddef>
#include <cstdint>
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
    NotTakenReason reason = NotTakenReason::None;
    std::size_t notTaken = 0;        // cells (pairs, when counted in pairs) left out
    std::int32_t lastYearAsked = 0;  // AfterLastYear: the period's last year
};

// Reads a pasted text (UTF-16, as the clipboard holds it) for a question that
// can take `capacity`:
// - a first row none of whose cells reads as a number (and that is not the
//   stop word), in a block of several rows, is a header and is skipped;
// - at the first-year question, a block of at least two rows of exactly two
//   cells whose first cells are consecutive whole years answers the period
//   from its first and last year and the values from its second column;
// - at a year's value question, rows "year<TAB>value" from the year asked on
//   answer with their values;
// - everything else answers one question a cell, up to what the run can take:
//   cells after the stop word, beyond a full sample or beyond the period's
//   last year are counted, not taken.
PasteReading ReadPaste(std::u16string_view text, const PromptCapacity& capacity);

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf8Of(std::u16string_view text);

}  // namespace olv
