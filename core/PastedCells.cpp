#include "core/PastedCells.h"

#include <algorithm>
#include <optional>

#include "core/Conversions.h"
#include "core/Exception.h"

namespace olv {
namespace {

using Reader = PastedCellReader<char16_t>;
using Row = std::vector<std::u16string_view>;

// A cell is taken at most this long: one unit beyond the edit, enough for the
// conversions to refuse it naming its first kPromptMaxLength characters.
constexpr std::size_t kTakenUnits = kPromptMaxLength + 1;
// A first row is looked at as a header only up to this many cells.
constexpr std::size_t kHeaderCells = 1024;

std::string Taken(std::u16string_view cell) { return Utf8Of(cell.substr(0, kTakenUnits)); }

// Reads the rest of the current row, at most `limit` cells; false when the
// row holds more (the reader then stands inside it).
bool ReadRow(Reader& reader, Row& row, std::size_t limit) {
    row.clear();
    std::u16string_view cell;
    bool rowEnds = false;
    while (row.size() < limit && reader.Next(cell, rowEnds)) {
        row.push_back(cell);
        if (rowEnds) return true;
    }
    return false;
}

bool ReadsAsNumber(const std::string& text) {
    try {
        TextToNumber(text);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

std::optional<std::int32_t> YearOf(std::u16string_view cell) {
    try {
        return TextToInteger(Taken(cell));
    } catch (const Exception&) {
        return std::nullopt;
    }
}

bool IsHeader(const Row& row) {
    bool text = false;
    for (std::u16string_view cell : row) {
        // A cell longer than the edit is refused as an answer, not read as a word.
        if (cell.size() > static_cast<std::size_t>(kPromptMaxLength)) return false;
        const std::string s = Taken(cell);
        if (s == "STOP" || ReadsAsNumber(s)) return false;
        if (s.find_first_not_of(" \t") != std::string::npos) text = true;
    }
    return text;
}

// Answers the run can take from the first of `taken`, once the years known so
// far are read; the cells' own count otherwise.
std::size_t PeriodLimit(std::optional<std::int32_t> first, std::optional<std::int32_t> last,
                        std::size_t longest, std::size_t askedBefore) {
    if (!first || !last) return askedBefore;
    const std::int64_t count = std::int64_t{*last} - std::int64_t{*first} + 1;
    if (count > static_cast<std::int64_t>(longest)) return askedBefore;  // the period is refused
    return askedBefore + static_cast<std::size_t>(std::max<std::int64_t>(count, 0));
}

// At the first-year question: rows "year<TAB>value" of consecutive years.
bool ReadPeriodBlock(Reader reader, const PromptCapacity& capacity, PasteReading& out) {
    Row row;
    std::vector<std::string> values;
    std::string firstText, lastText;
    std::int32_t first = 0;
    std::int64_t last = 0;
    std::size_t rows = 0;
    while (!reader.AtEnd()) {
        if (!ReadRow(reader, row, 3) || row.size() != 2) return false;
        const std::optional<std::int32_t> year = YearOf(row[0]);
        if (!year || (rows > 0 && std::int64_t{*year} != std::int64_t{first} + std::int64_t(rows)))
            return false;
        if (rows == 0) {
            first = *year;
            firstText = Taken(row[0]);
        }
        if (rows == capacity.longestPeriod) {
            // Longer than a period may be: its years answer, and the run refuses them.
            last = std::min<std::int64_t>(
                std::int64_t{first} + std::int64_t(rows) + std::int64_t(reader.CountRows()),
                std::numeric_limits<std::int32_t>::max());
            lastText = IntegerToText(static_cast<std::int32_t>(last));
            values.clear();
            break;
        }
        last = *year;
        lastText = Taken(row[0]);
        values.push_back(Taken(row[1]));
        ++rows;
    }
    if (rows < 2) return false;
    out.period = true;
    out.firstYear = first;
    out.lastYear = static_cast<std::int32_t>(last);
    out.answers = {firstText, lastText};
    out.answers.insert(out.answers.end(), std::make_move_iterator(values.begin()),
                       std::make_move_iterator(values.end()));
    return true;
}

// At a year's value question: rows "year<TAB>value" from the year asked on.
bool ReadYearRows(Reader reader, const PromptCapacity& capacity, PasteReading& out) {
    Row row;
    std::vector<std::string> values;
    while (!reader.AtEnd()) {
        if (!ReadRow(reader, row, 3) || row.size() != 2) return false;
        const std::optional<std::int32_t> year = YearOf(row[0]);
        if (!year ||
            std::int64_t{*year} != std::int64_t{capacity.year} + std::int64_t(values.size()))
            return false;
        if (values.size() == capacity.answers) {
            out.reason = NotTakenReason::AfterLastYear;
            out.notTaken = 1 + reader.CountRows();
            out.lastYearAsked = capacity.year + static_cast<std::int32_t>(capacity.answers) - 1;
            break;
        }
        values.push_back(Taken(row[1]));
    }
    if (values.empty()) return false;
    out.answers = std::move(values);
    return true;
}

// One answer a cell.
void ReadCells(Reader& reader, const PromptCapacity& capacity, PasteReading& out) {
    using Kind = PromptCapacity::Kind;
    std::size_t limit = capacity.answers;
    std::optional<std::int32_t> firstYear;
    if (capacity.kind == Kind::LastYear) firstYear = capacity.year;
    if (capacity.kind == Kind::FirstYear) limit = 2;
    if (capacity.kind == Kind::LastYear) limit = 1;
    if (capacity.kind == Kind::YearValue)
        out.lastYearAsked = capacity.year + static_cast<std::int32_t>(capacity.answers) - 1;

    // Rows of two cells (and a last "STOP" alone) at an X question: pairs.
    bool pairs = capacity.stride == 2 && capacity.place == 0;
    std::size_t inRow = 0;
    std::u16string_view cell;
    bool rowEnds = false;
    while (reader.Next(cell, rowEnds)) {
        const std::size_t taken = out.answers.size();
        if (taken == limit) {
            out.notTaken = 1 + reader.CountCells();
            out.reason = capacity.kind == Kind::Value ? NotTakenReason::FullSample
                                                      : NotTakenReason::AfterLastYear;
            break;
        }
        out.answers.push_back(Taken(cell));
        ++inRow;
        const std::string& s = out.answers.back();
        const bool stop =
            capacity.stopWord && (capacity.place + taken) % capacity.stride == 0 && s == "STOP";
        if (rowEnds || stop) {
            if (inRow != 2 && !(stop && inRow == 1 && rowEnds)) pairs = false;
            inRow = 0;
        }
        if (stop) {
            out.notTaken = reader.CountCells();
            if (out.notTaken > 0) out.reason = NotTakenReason::AfterStop;
            break;
        }
        // The period's years, once known, say how many values follow them.
        if (capacity.kind == Kind::FirstYear && taken == 0) firstYear = YearOf(cell);
        if ((capacity.kind == Kind::FirstYear && taken == 1) ||
            (capacity.kind == Kind::LastYear && taken == 0)) {
            const std::optional<std::int32_t> lastYear = YearOf(cell);
            limit = PeriodLimit(firstYear, lastYear, capacity.longestPeriod, taken + 1);
            if (lastYear) out.lastYearAsked = *lastYear;
        }
    }
    if (inRow != 0) pairs = false;
    if (out.answers.size() < 2) pairs = false;
    out.pairs = pairs;
    if (pairs) out.notTaken = (out.notTaken + 1) / 2;
}

}  // namespace

std::vector<std::string> SplitPastedCells(const std::string& text) {
    std::vector<std::string> cells;
    PastedCellReader<char> reader(text);
    std::string_view cell;
    bool rowEnds = false;
    while (reader.Next(cell, rowEnds)) cells.emplace_back(cell);
    return cells;
}

PasteReading ReadPaste(std::u16string_view text, const PromptCapacity& capacity) {
    PasteReading out;
    out.pairedRun = capacity.stride == 2;
    Reader reader(text);
    if (reader.AtEnd()) return out;

    // A header: a first row of words above further rows.
    Reader afterHeader = reader;
    Row row;
    if (ReadRow(afterHeader, row, kHeaderCells) && !afterHeader.AtEnd() && IsHeader(row)) {
        out.header = true;
        reader = afterHeader;
    }
    if (capacity.kind == PromptCapacity::Kind::FirstYear && ReadPeriodBlock(reader, capacity, out))
        return out;
    if (capacity.kind == PromptCapacity::Kind::YearValue && ReadYearRows(reader, capacity, out))
        return out;
    ReadCells(reader, capacity, out);
    return out;
}

std::string Utf8Of(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace olv
