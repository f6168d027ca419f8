#include "core/PastedCells.h"

#include <algorithm>
#include <optional>

#include "core/Conversions.h"

namespace olv {
namespace {

template <typename Char>
using Reader = PastedCellReader<Char>;
template <typename Char>
using Row = std::vector<std::basic_string_view<Char>>;
using Columns = std::vector<std::size_t>;

// A cell is taken at most this long: one unit beyond the edit, enough for the
// conversions to refuse it naming its first kPromptMaxLength characters.
constexpr std::size_t kTakenUnits = kPromptMaxLength + 1;
// A first row is looked at as a header only up to this many cells.
constexpr std::size_t kHeaderCells = 1024;
// Columns are offered for a block at most this wide (letters A to Z), judged
// by its first rows.
constexpr std::size_t kChoiceColumns = 26;
constexpr std::size_t kShapeRows = 200;

std::string Taken(std::u16string_view cell) { return Utf8Of(cell.substr(0, kTakenUnits)); }

std::string Taken(std::string_view cell) {
    std::size_t ascii = 0;
    while (ascii < cell.size() && ascii < kTakenUnits &&
           static_cast<unsigned char>(cell[ascii]) < 0x80)
        ++ascii;
    if (ascii == cell.size() || ascii == kTakenUnits) return std::string(cell.substr(0, ascii));
    return Utf8Of(Utf16OfUtf8(cell, kTakenUnits));
}

// Whether a cell is longer than the edit holds, in UTF-16 units as the edit
// counts them (a byte never decodes to more than one).
bool LongerThanEdit(std::u16string_view cell) {
    return cell.size() > static_cast<std::size_t>(kPromptMaxLength);
}

bool LongerThanEdit(std::string_view cell) {
    return cell.size() > static_cast<std::size_t>(kPromptMaxLength) &&
           Utf16OfUtf8(cell, kTakenUnits).size() > static_cast<std::size_t>(kPromptMaxLength);
}

std::string Trimmed(const std::string& s) {
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

bool IsStopLike(const std::string& s) {
    std::string t = Trimmed(s);
    for (char& c : t)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return t == "STOP";
}

bool ReadsAsNumber(const std::string& text) { return TryTextToNumber(text).has_value(); }

bool ReadsAsInteger(const std::string& text) { return TryTextToInteger(text).has_value(); }

template <typename Char>
std::optional<std::int32_t> YearOf(std::basic_string_view<Char> cell) {
    return TryTextToInteger(Taken(cell));
}

// The decimal separator this locale does not read ("" where neither is its own).
std::string OtherSeparator() {
    if (DecimalSeparator() == ".") return ",";
    if (DecimalSeparator() == ",") return ".";
    return {};
}

// The text with the other separator written as the user's.
std::string Swapped(const std::string& s, const std::string& other) {
    std::string out = s;
    if (other.empty()) return out;
    for (char& c : out)
        if (c == other[0]) c = DecimalSeparator()[0];
    return out;
}

// A number with either separator.
bool LooksNumeric(const std::string& s) {
    return ReadsAsNumber(s) || ReadsAsNumber(Swapped(s, OtherSeparator()));
}

// The cells of a block as the questions take them: every cell row by row, or
// only the chosen columns of each row (a row whose one cell is the stop word
// gives it alone). Counts what it has not read.
template <typename Char>
class Cells {
public:
    Cells(Reader<Char> reader, std::size_t firstRow, Columns columns)
        : reader_(reader), columns_(std::move(columns)), nextRow_(firstRow) {}

    bool Next(std::basic_string_view<Char>& cell, bool& rowEnds) {
        if (columns_.empty()) {
            if (!reader_.Next(cell, rowEnds)) return false;
            row_ = nextRow_;
            column_ = nextColumn_;
            if (rowEnds) {
                ++nextRow_;
                nextColumn_ = 0;
            } else {
                ++nextColumn_;
            }
            return true;
        }
        if (at_ == projected_.size() && !Project()) return false;
        column_ = projectedColumns_[at_];
        cell = projected_[at_++];
        rowEnds = at_ == projected_.size();
        return true;
    }

    bool AtEnd() const { return at_ == projected_.size() && reader_.AtEnd(); }
    std::size_t CountCells() const {
        const std::size_t perRow = columns_.empty() ? 0 : columns_.size();
        return columns_.empty() ? reader_.CountCells()
                                : projected_.size() - at_ + perRow * reader_.CountRows();
    }
    std::size_t CountRows() const {
        return (at_ < projected_.size() ? 1 : 0) + reader_.CountRows();
    }
    std::size_t RowNumber() const { return row_; }
    std::size_t Column() const { return column_; }

private:
    bool Project() {
        if (reader_.AtEnd()) return false;
        const std::size_t widest = *std::max_element(columns_.begin(), columns_.end());
        Row<Char> raw;
        std::basic_string_view<Char> cell, lone;
        bool rowEnds = false;
        std::size_t filled = 0, loneColumn = 0, index = 0;
        while (reader_.Next(cell, rowEnds)) {
            if (index <= widest) raw.push_back(cell);
            if (Trimmed(Taken(cell)).size() > 0 && filled++ == 0) {
                lone = cell;
                loneColumn = index;
            }
            ++index;
            if (rowEnds) break;
        }
        row_ = nextRow_++;
        projected_.clear();
        projectedColumns_.clear();
        at_ = 0;
        if (filled == 1 && Taken(lone) == "STOP") {
            projected_.push_back(lone);
            projectedColumns_.push_back(loneColumn);
            return true;
        }
        for (std::size_t c : columns_) {
            projected_.push_back(c < raw.size() ? raw[c] : std::basic_string_view<Char>{});
            projectedColumns_.push_back(c);
        }
        return true;
    }

    Reader<Char> reader_;
    Columns columns_;
    Row<Char> projected_;
    Columns projectedColumns_;
    std::size_t at_ = 0;
    std::size_t nextRow_;
    std::size_t nextColumn_ = 0;
    std::size_t row_ = 0;
    std::size_t column_ = 0;
};

// Where each taken answer came from.
struct Origins {
    std::vector<std::size_t> rows, columns;
};

void Take(PasteReading& out, Origins& origins, std::string text, std::size_t row,
          std::size_t column) {
    out.answers.push_back(std::move(text));
    origins.rows.push_back(row);
    origins.columns.push_back(column);
}

// Reads the rest of the current row, at most `limit` cells; false when the
// row holds more (the reader then stands inside it).
template <typename Source, typename Char>
bool ReadRow(Source& source, Row<Char>& row, std::size_t limit) {
    row.clear();
    std::basic_string_view<Char> cell;
    bool rowEnds = false;
    while (row.size() < limit && source.Next(cell, rowEnds)) {
        row.push_back(cell);
        if (rowEnds) return true;
    }
    return false;
}

// A header's cell: empty, or a word: not a number (malformed or not: its
// first character no digit, sign or separator) and not the stop word.
template <typename Char>
bool IsWord(std::basic_string_view<Char> cell) {
    // A cell longer than the edit is refused as an answer, not read as a word.
    if (LongerThanEdit(cell)) return false;
    const std::string s = Taken(cell);
    const std::string t = Trimmed(s);
    if (t.empty()) return true;
    if (IsStopLike(t) || ReadsAsNumber(s) || ReadsAsInteger(s)) return false;
    const unsigned char c = static_cast<unsigned char>(t[0]);
    if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == ',') return false;
    if (t.rfind("\xE2\x88\x92", 0) == 0) return false;  // U+2212 minus sign
    return true;
}

template <typename Char>
bool IsHeader(const Row<Char>& row) {
    bool word = false;
    for (std::basic_string_view<Char> cell : row) {
        if (!IsWord(cell)) return false;
        if (!Trimmed(Taken(cell)).empty()) word = true;
    }
    return word;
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

// Names the row that breaks a block of consecutive years: `year` where
// `wanted` was due, or a row of another shape.
template <typename Char>
void BreakAt(PasteReading& out, const Row<Char>& row, std::size_t rowNumber, std::int64_t wanted) {
    out.blockFaultRow = rowNumber;
    out.yearWanted = static_cast<std::int32_t>(wanted);
    const std::optional<std::int32_t> year = row.size() == 2 ? YearOf(row[0]) : std::nullopt;
    if (!year) {
        out.blockFault = BlockFault::NotARow;
        out.blockFaultText = row.empty() ? std::string() : Taken(row[0]);
        return;
    }
    out.blockFault = *year > wanted ? BlockFault::Gap : BlockFault::OutOfOrder;
    out.blockFaultText = Taken(row[0]);
}

enum class BlockRead { NotABlock, Block, Unfit };

// At the first-year question: rows "year<TAB>value" of consecutive years.
template <typename Char>
BlockRead ReadPeriodBlock(Cells<Char> cells, const PromptCapacity& capacity, PasteReading& out,
                          Origins& origins) {
    Row<Char> row;
    if (!ReadRow(cells, row, 3) || row.size() != 2) return BlockRead::NotABlock;
    const std::optional<std::int32_t> first = YearOf(row[0]);
    if (!first) return BlockRead::NotABlock;
    // "first<TAB>last" answers both year questions, a column of values under it or not.
    const std::optional<std::int32_t> second = YearOf(row[1]);
    if (second && *second >= *first) {
        Cells<Char> after = cells;
        Row<Char> next;
        if (after.AtEnd() || (ReadRow(after, next, 2) && next.size() == 1))
            return BlockRead::NotABlock;
    }
    std::vector<std::string> values;
    std::vector<std::size_t> valueRows;
    const std::string firstText = Taken(row[0]);
    const std::size_t firstRow = cells.RowNumber();
    std::string lastText = firstText;
    std::size_t lastRow = firstRow;
    std::int64_t last = *first;
    std::size_t rows = 0;
    while (true) {
        if (rows > 0) {
            const bool whole = ReadRow(cells, row, 3);
            const std::optional<std::int32_t> year =
                whole && row.size() == 2 ? YearOf(row[0]) : std::nullopt;
            const std::int64_t wanted = std::int64_t{*first} + std::int64_t(rows);
            if (!year || *year != wanted) {
                BreakAt(out, row, cells.RowNumber(), wanted);
                return BlockRead::Unfit;
            }
        }
        if (rows == capacity.longestPeriod) {
            // Longer than a period may be: its years answer, and the run refuses them.
            last = std::min<std::int64_t>(
                std::int64_t{*first} + std::int64_t(rows) + std::int64_t(cells.CountRows()),
                std::numeric_limits<std::int32_t>::max());
            lastText = IntegerToText(static_cast<std::int32_t>(last));
            values.clear();
            valueRows.clear();
            break;
        }
        last = std::int64_t{*first} + std::int64_t(rows);
        lastText = Taken(row[0]);
        lastRow = cells.RowNumber();
        values.push_back(Taken(row[1]));
        valueRows.push_back(cells.RowNumber());
        ++rows;
        if (cells.AtEnd()) break;
    }
    if (rows == 1) {
        out.blockFault = BlockFault::OneRow;
        out.blockFaultRow = firstRow;
        return BlockRead::Unfit;
    }
    out.period = true;
    out.firstYear = *first;
    out.lastYear = static_cast<std::int32_t>(last);
    Take(out, origins, firstText, firstRow, 0);
    Take(out, origins, lastText, lastRow, 0);
    for (std::size_t i = 0; i < values.size(); ++i)
        Take(out, origins, std::move(values[i]), valueRows[i], 1);
    return BlockRead::Block;
}

// At a year's value question: rows "year<TAB>value" from the year asked on.
template <typename Char>
BlockRead ReadYearRows(Cells<Char> cells, const PromptCapacity& capacity, PasteReading& out,
                       Origins& origins) {
    Row<Char> row;
    {
        Cells<Char> look = cells;
        if (!ReadRow(look, row, 3) || row.size() != 2 || !YearOf(row[0]))
            return BlockRead::NotABlock;
    }
    std::size_t taken = 0;
    while (!cells.AtEnd()) {
        const bool whole = ReadRow(cells, row, 3);
        const std::int64_t wanted = std::int64_t{capacity.year} + std::int64_t(taken);
        const std::optional<std::int32_t> year =
            whole && row.size() == 2 ? YearOf(row[0]) : std::nullopt;
        if (!year || *year != wanted) {
            BreakAt(out, row, cells.RowNumber(), wanted);
            if (taken == 0) out.blockFault = BlockFault::NotTheYearAsked;
            return BlockRead::Unfit;
        }
        if (taken == capacity.answers) {
            out.reason = NotTakenReason::AfterLastYear;
            out.notTaken = 1 + cells.CountRows();
            out.lastYearAsked = capacity.year + static_cast<std::int32_t>(capacity.answers) - 1;
            break;
        }
        Take(out, origins, Taken(row[1]), cells.RowNumber(), 1);
        ++taken;
    }
    return BlockRead::Block;
}

// One answer a cell.
template <typename Char>
void ReadCells(Cells<Char>& cells, const PromptCapacity& capacity, PasteReading& out,
               Origins& origins) {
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
    bool periodKnown = true;
    std::size_t inRow = 0;
    std::basic_string_view<Char> cell;
    bool rowEnds = false;
    while (cells.Next(cell, rowEnds)) {
        const std::size_t taken = out.answers.size();
        if (taken == limit) {
            out.notTaken = 1 + cells.CountCells();
            out.reason = capacity.kind == Kind::Value ? NotTakenReason::FullSample
                                                      : NotTakenReason::AfterLastYear;
            break;
        }
        Take(out, origins, Taken(cell), cells.RowNumber(), cells.Column());
        ++inRow;
        const std::string& s = out.answers.back();
        const bool stop =
            capacity.stopWord && (capacity.place + taken) % capacity.stride == 0 && s == "STOP";
        if (rowEnds || stop) {
            if (inRow != 2 && !(stop && inRow == 1 && rowEnds)) pairs = false;
            inRow = 0;
        }
        if (stop) {
            out.notTaken = cells.CountCells();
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
            periodKnown = firstYear && lastYear;
        }
    }
    if (inRow != 0) pairs = false;
    if (out.answers.size() < 2) pairs = false;
    out.pairs = pairs;
    if (pairs) out.notTaken = (out.notTaken + 1) / 2;
    // Without both years the run ends at the year that is not one.
    if (!periodKnown && out.reason == NotTakenReason::AfterLastYear) {
        out.reason = NotTakenReason::None;
        out.notTaken = 0;
    }
}

// How the question that takes answer `k` reads it.
enum class Reading { Year, Number, NumberOrStop };

Reading ReadingOf(std::size_t k, const PromptCapacity& capacity) {
    using Kind = PromptCapacity::Kind;
    switch (capacity.kind) {
        case Kind::FirstYear: return k < 2 ? Reading::Year : Reading::Number;
        case Kind::LastYear: return k < 1 ? Reading::Year : Reading::Number;
        case Kind::YearValue: return Reading::Number;
        case Kind::Value: break;
    }
    const bool stopPlace = capacity.stopWord && (capacity.place + k) % capacity.stride == 0;
    return stopPlace ? Reading::NumberOrStop : Reading::Number;
}

CellFault FaultOf(const std::string& text, Reading reading) {
    if (reading == Reading::NumberOrStop && text == "STOP") return CellFault::None;
    if (reading == Reading::Year ? ReadsAsInteger(text) : ReadsAsNumber(text))
        return CellFault::None;
    if (Trimmed(text).empty()) return CellFault::Empty;
    if (reading == Reading::Year) return CellFault::NotYear;
    if (reading == Reading::NumberOrStop && IsStopLike(text)) return CellFault::NotStop;
    return CellFault::NotNumber;
}

// The taken numbers written with the other separator, read with it if asked;
// then the first taken cell that will fail, and how many more.
void CheckAnswers(PasteReading& out, const Origins& origins, const PromptCapacity& capacity,
                  bool otherSeparator, bool severalColumns) {
    const std::string other = OtherSeparator();
    for (std::size_t k = 0; k < out.answers.size() && !other.empty(); ++k) {
        std::string& a = out.answers[k];
        if (ReadingOf(k, capacity) == Reading::Year || a.find(other[0]) == std::string::npos ||
            ReadsAsNumber(a))
            continue;
        std::string swapped = Swapped(a, other);
        if (!ReadsAsNumber(swapped)) continue;
        ++out.otherSeparatorCells;
        if (otherSeparator) a = std::move(swapped);
    }
    if (out.otherSeparatorCells > 0) {
        out.otherSeparator = other;
        out.separatorSwapped = otherSeparator;
    }
    for (std::size_t k = 0; k < out.answers.size(); ++k) {
        const CellFault fault = FaultOf(out.answers[k], ReadingOf(k, capacity));
        if (fault == CellFault::None) continue;
        if (out.fault != CellFault::None) {
            ++out.moreFaults;
            continue;
        }
        out.fault = fault;
        out.faultRow = origins.rows[k];
        if (severalColumns) out.faultColumn = origins.columns[k];
        out.faultText = out.answers[k];
    }
}

// What a column of the block's first rows holds.
struct ColumnKind {
    std::size_t filled = 0, numeric = 0;
    bool whole = true;        // every number a whole one
    bool consecutive = true;  // whole numbers rising by one from row to row
    std::optional<std::int32_t> first, last;
    bool Numeric() const { return numeric > 0 && 2 * numeric >= filled; }
};

// The cells a row the question's block takes: 1 at a sample's value; 2 at an
// X and at a Y (rows "X<TAB>Y"), at either year of a period and at a year's
// value (rows "year<TAB>value"); 0 where no columns are offered.
std::size_t CellsPerRow(const PromptCapacity& capacity) {
    using Kind = PromptCapacity::Kind;
    if (capacity.kind != Kind::Value) return 2;
    if (capacity.stride == 1) return 1;
    return capacity.stride == 2 ? 2 : 0;
}

// Of the columns of consecutive whole numbers before a numeric one, the
// years: the one that starts highest (a running number starts low).
std::optional<std::size_t> YearColumn(const std::vector<ColumnKind>& kinds) {
    std::optional<std::size_t> chosen;
    std::optional<std::int32_t> highest;
    for (std::size_t c = 0; c + 1 < kinds.size(); ++c)
        if (kinds[c].consecutive && kinds[c].whole && kinds[c].first && kinds[c + 1].Numeric() &&
            (!highest || *kinds[c].first >= *highest)) {
            highest = kinds[c].first;
            chosen = c;
        }
    return chosen;
}

// The columns offered for a block of more cells a row than `perRow`, and the
// default among them; none for a block of one row or too wide.
template <typename Char>
void OfferColumns(Reader<Char> reader, std::size_t perRow, const PromptCapacity& capacity,
                  PasteReading& out) {
    // A year's value takes rows "year<TAB>value" (judged row by row later),
    // else one column.
    const bool yearValue = capacity.kind == PromptCapacity::Kind::YearValue;
    Row<Char> row;
    {
        // The shape first, without reading a cell: most pastes offer no choice.
        Reader<Char> shape = reader;
        std::size_t rows = 0, width = 0;
        std::optional<std::int32_t> firstYear;
        while (rows < kShapeRows && !shape.AtEnd()) {
            if (!ReadRow(shape, row, kChoiceColumns)) return;  // too wide
            if (rows == 0 && !row.empty()) firstYear = YearOf(row[0]);
            width = std::max(width, row.size());
            ++rows;
        }
        if (rows < 2 || width <= (yearValue && !firstYear ? 1 : perRow)) return;
    }
    std::vector<ColumnKind> kinds;
    std::size_t rows = 0;
    while (rows < kShapeRows && !reader.AtEnd()) {
        if (!ReadRow(reader, row, kChoiceColumns)) return;  // too wide
        if (row.size() > kinds.size()) kinds.resize(row.size());
        for (std::size_t c = 0; c < kinds.size(); ++c) {
            ColumnKind& k = kinds[c];
            const std::string s = c < row.size() ? Taken(row[c]) : std::string();
            std::optional<std::int32_t> year;
            if (!Trimmed(s).empty()) {
                ++k.filled;
                if (LooksNumeric(s)) {
                    ++k.numeric;
                    year = TryTextToInteger(s);
                    if (!year) k.whole = false;
                }
            }
            if (!year || (k.last && std::int64_t{*year} != std::int64_t{*k.last} + 1))
                k.consecutive = false;
            if (rows == 0) k.first = year;
            k.last = year;
        }
        ++rows;
    }
    const std::size_t width = kinds.size();
    auto index = [&](std::size_t c) { return kinds[c].consecutive && kinds[c].whole; };
    Columns chosen;
    if (yearValue) perRow = YearColumn(kinds) ? 2 : 1;
    if (perRow == 1) {
        std::optional<std::size_t> any, plain;
        for (std::size_t c = 0; c < width; ++c) {
            if (!kinds[c].Numeric()) continue;
            any = c;
            if (!index(c)) plain = c;
        }
        chosen = {plain ? *plain : any ? *any : 0};
    } else if (capacity.kind != PromptCapacity::Kind::Value) {
        const std::optional<std::size_t> year = YearColumn(kinds);
        chosen = year ? Columns{*year, *year + 1} : Columns{0, 1};
    } else {
        Columns plain, numeric;
        for (std::size_t c = 0; c < width; ++c) {
            if (!kinds[c].Numeric()) continue;
            numeric.push_back(c);
            if (!index(c)) plain.push_back(c);
        }
        const Columns& from = plain.size() >= 2 ? plain : numeric;
        chosen = from.size() >= 2 ? Columns{from[from.size() - 2], from.back()}
                                  : Columns{width - 2, width - 1};
    }
    if (perRow == 1) {
        for (std::size_t c = 0; c < width; ++c) out.choices.push_back({c});
    } else {
        for (std::size_t a = 0; a < width; ++a)
            for (std::size_t b = a + 1; b < width; ++b) out.choices.push_back({a, b});
    }
    out.choices.push_back({});  // every cell row by row
    out.chosen = static_cast<std::size_t>(
        std::find(out.choices.begin(), out.choices.end(), chosen) - out.choices.begin());
    out.columnNames.assign(width, std::string());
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

namespace {

template <typename Char>
PasteReading ReadPasteOf(std::basic_string_view<Char> text, const PromptCapacity& capacity,
                         const PasteOptions& options) {
    using Kind = PromptCapacity::Kind;
    PasteReading out;
    out.pairedRun = capacity.stride == 2;
    Reader<Char> reader(text);
    if (reader.AtEnd()) return out;

    // A header: a first row of words above further rows.
    Reader<Char> afterHeader = reader;
    Row<Char> header;
    if (ReadRow(afterHeader, header, kHeaderCells) && !afterHeader.AtEnd() && IsHeader(header)) {
        out.header = true;
        reader = afterHeader;
    } else {
        header.clear();
    }

    Columns columns;
    if (const std::size_t perRow = CellsPerRow(capacity); perRow > 0) {
        OfferColumns(reader, perRow, capacity, out);
        if (!out.choices.empty()) {
            if (options.columns) {
                const auto it = std::find(out.choices.begin(), out.choices.end(), *options.columns);
                if (it != out.choices.end())
                    out.chosen = static_cast<std::size_t>(it - out.choices.begin());
            }
            columns = out.choices[out.chosen];
            for (std::size_t c = 0; c < header.size() && c < out.columnNames.size(); ++c)
                out.columnNames[c] = Trimmed(Taken(header[c]));
        }
    }
    Cells<Char> cells(reader, out.header ? 2 : 1, columns);
    Origins origins;
    PromptCapacity asked = capacity;
    BlockRead block = BlockRead::NotABlock;
    if (capacity.kind == Kind::FirstYear) block = ReadPeriodBlock(cells, capacity, out, origins);
    if (capacity.kind == Kind::LastYear) {
        // The period's block: its first year must be the one answered, which
        // stays as typed; the last year and the values answer from it.
        block = ReadPeriodBlock(cells, capacity, out, origins);
        if (block == BlockRead::Block && out.firstYear != capacity.year) {
            out.blockFault = BlockFault::NotTheFirstYear;
            out.blockFaultRow = origins.rows.front();
            out.yearWanted = capacity.year;
            out.blockFaultText = out.answers.front();
            out.answers.clear();
            out.period = false;
            block = BlockRead::Unfit;
        } else if (block == BlockRead::Block) {
            out.answers.erase(out.answers.begin());
            origins.rows.erase(origins.rows.begin());
            origins.columns.erase(origins.columns.begin());
            out.yearAnswers = 1;
        } else if (block == BlockRead::NotABlock) {
            // A first row "first<TAB>last": its last year answers when its first
            // is the one answered, then the cells below as values.
            Cells<Char> look = cells;
            Row<Char> row;
            if (ReadRow(look, row, 3) && row.size() == 2) {
                const std::optional<std::int32_t> first = YearOf(row[0]);
                const std::optional<std::int32_t> last = YearOf(row[1]);
                if (first && last && *last >= *first && *first != capacity.year) {
                    out.blockFault = BlockFault::NotTheFirstYear;
                    out.blockFaultRow = out.header ? 2 : 1;
                    out.yearWanted = capacity.year;
                    out.blockFaultText = Taken(row[0]);
                    block = BlockRead::Unfit;
                } else if (first && last && *last >= *first) {
                    std::basic_string_view<Char> cell;
                    bool rowEnds = false;
                    cells.Next(cell, rowEnds);  // the year answered, kept as typed
                }
            }
        }
    }
    if (capacity.kind == Kind::YearValue) block = ReadYearRows(cells, capacity, out, origins);
    if (capacity.kind == Kind::Value && capacity.stride == 2 && capacity.place == 1 &&
        capacity.answers > 1) {
        // Rows "X<TAB>Y" (or the chosen columns) at a Y question: this Y is
        // the edit's, the rows the next X's on.
        Cells<Char> look = cells;
        Row<Char> first;
        if (!columns.empty() || (ReadRow(look, first, 3) && first.size() == 2)) {
            out.pairsFromNextX = true;
            asked.place = 0;
            asked.answers = capacity.answers - 1;
        }
    }
    if (block == BlockRead::Unfit) return out;
    if (block == BlockRead::NotABlock) ReadCells(cells, asked, out, origins);
    CheckAnswers(out, origins, asked, options.otherSeparator, !out.choices.empty());
    return out;
}

}  // namespace

PasteReading ReadPaste(std::u16string_view text, const PromptCapacity& capacity,
                       const PasteOptions& options) {
    return ReadPasteOf(text, capacity, options);
}

PasteReading ReadPasteUtf8(std::string_view text, const PromptCapacity& capacity,
                           const PasteOptions& options) {
    // A byte order mark begins no cell: the whole text decodes without it.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    return ReadPasteOf(text, capacity, options);
}

std::u16string Utf16OfUtf8(std::string_view bytes, std::size_t maxUnits) {
    std::u16string out;
    auto continuation = [&](std::size_t i) {
        return i < bytes.size() && (static_cast<unsigned char>(bytes[i]) & 0xC0) == 0x80;
    };
    std::size_t i = 0;
    while (i < bytes.size() && out.size() < maxUnits) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        // A lead byte, the length of its sequence and the least code point
        // it may encode; anything else is one replaced byte.
        std::size_t length = 0;
        char32_t c = 0, least = 0;
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2, c = b & 0x1F, least = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3, c = b & 0x0F, least = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4, c = b & 0x07, least = 0x10000;
        }
        bool valid = length > 0;
        for (std::size_t k = 1; valid && k < length; ++k) {
            if (!continuation(i + k)) {
                valid = false;
                break;
            }
            c = (c << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        }
        if (valid && (c < least || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)) valid = false;
        if (!valid) {
            out.push_back(char16_t(0xFFFD));
            ++i;
            continue;
        }
        if (c >= 0x10000) {
            out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            if (out.size() == maxUnits) break;  // cut inside the pair, as a UTF-16 text is
            out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
        i += length;
    }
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
