/*
 * Indexes the memos, chart series and line edits found under a set of windows, and reduces their
 * contents to fingerprints. The constructor searches the windows once and sorts the entries by
 * name, so widgets created later are not included and the indexed ones must stay alive while they
 * are read. Each entry has one of its three pointers set, and that pointer decides how it is
 * counted and folded.
 */
#include "tests/soak/Holdings.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cstring>
#include <set>

#include "chart/ChartSeries.h"
#include "memo/Memo.h"

namespace olv::soak {
namespace {

// The multiplication wraps modulo 2^64 by design. Numbers are hashed as they lie in memory, so
// fingerprints compare only between builds with the same byte order and type sizes.
std::uint64_t Bytes(std::uint64_t h, const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t k = 0; k < size; ++k) h = (h ^ p[k]) * 0x100000001B3ULL;  // FNV-1a
    return h;
}

// Each item closes with its length, so that no two sequences share a fold.
std::uint64_t Closed(std::uint64_t h, std::size_t size) { return Bytes(h, &size, sizeof size); }

}  // namespace

Holdings::Holdings(const std::vector<QWidget*>& windows) {
    std::set<std::string> seen;
    auto add = [&](Holding h) {
        // A repeated name is reported but its entry is still kept, so a lookup by name alone may
        // be ambiguous.
        if (!seen.insert(h.name).second) duplicates_.push_back(h.name);
        all_.push_back(std::move(h));
    };
    for (QWidget* window : windows) {
        const std::string prefix = window->objectName().toStdString() + "/";
        for (QPlainTextEdit* memo : window->findChildren<QPlainTextEdit*>())
            add({prefix + memo->objectName().toStdString(), memo, nullptr, nullptr});
        for (ChartSeries* series : window->findChildren<ChartSeries*>())
            add({prefix + series->objectName().toStdString(), nullptr, series, nullptr});
        for (QLineEdit* edit : window->findChildren<QLineEdit*>())
            add({prefix + edit->objectName().toStdString(), nullptr, nullptr, edit});
    }
    std::sort(all_.begin(), all_.end(),
              [](const Holding& a, const Holding& b) { return a.name < b.name; });
}

int Holdings::Count(const Holding& h) const {
    if (h.series) return h.series->Count();
    if (h.edit) return 1;
    return MemoLineCount(h.memo);
}

// Needs an entry with a memo; the kind is not checked here.
std::vector<std::string> Holdings::LinesFrom(const Holding& h, int first) const {
    std::vector<std::string> lines;
    for (const QString& line : MemoLinesFrom(h.memo, first)) lines.push_back(line.toStdString());
    return lines;
}

// Needs an entry with a series. A start at or past the count gives an empty list.
std::vector<Point> Holdings::PointsFrom(const Holding& h, int first) const {
    std::vector<Point> points;
    for (int i = first; i < h.series->Count(); ++i)
        points.push_back(
            {h.series->Value(i), h.series->Label(i).toStdString(), h.series->PointColour(i)});
    return points;
}

std::string Holdings::Text(const Holding& h) const { return h.edit->text().toStdString(); }

// Without the closing length, the lines "ab", "c" and "a", "bc" would feed the same bytes and fold
// alike.
std::uint64_t Holdings::Fold(std::uint64_t fingerprint, const std::string& line) {
    return Closed(Bytes(fingerprint, line.data(), line.size()), line.size());
}

// Members are folded one by one, because the raw bytes of a whole Point would include the label's
// internal pointers.
std::uint64_t Holdings::Fold(std::uint64_t fingerprint, const Point& point) {
    std::uint64_t h = Bytes(fingerprint, &point.value, sizeof point.value);
    h = Bytes(h, &point.colour, sizeof point.colour);
    return Closed(Bytes(h, point.label.data(), point.label.size()), point.label.size());
}

// A series without points returns the start value unchanged, while an empty line edit still folds
// its zero length.
std::uint64_t Holdings::Fingerprint(const Holding& h) const {
    std::uint64_t fingerprint = 0xCBF29CE484222325ULL;
    if (h.series) {
        for (const Point& p : PointsFrom(h, 0)) fingerprint = Fold(fingerprint, p);
    } else if (h.memo) {
        for (const std::string& line : LinesFrom(h, 0)) fingerprint = Fold(fingerprint, line);
    } else {
        fingerprint = Fold(fingerprint, Text(h));
    }
    return fingerprint;
}

long long Holdings::TotalPoints() const {
    long long total = 0;
    for (const Holding& h : all_)
        if (h.series) total += h.series->Count();
    return total;
}

long long Holdings::TotalLines() const {
    long long total = 0;
    for (const Holding& h : all_)
        if (h.memo) total += Count(h);
    return total;
}

}  // namespace olv::soak
