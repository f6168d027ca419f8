#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/soak/Oracle.h"

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace olv {
class ChartSeries;
}

namespace olv::soak {

// One control whose content a run may change: a memo (its lines), a chart
// series (its points) or an edit (its text), named "<window>/<control>".
struct Holding {
    std::string name;
    QPlainTextEdit* memo = nullptr;
    ChartSeries* series = nullptr;
    QLineEdit* edit = nullptr;
};

// Everything the windows hold, read without copying more than asked for: a
// run's check reads only what was appended after a given count.
class Holdings {
public:
    explicit Holdings(const std::vector<QWidget*>& windows);

    const std::vector<Holding>& All() const { return all_; }
    // Names found more than once: a target could not be told apart.
    const std::vector<std::string>& Duplicates() const { return duplicates_; }

    // Lines of a memo, points of a series, 1 for an edit.
    int Count(const Holding& h) const;
    std::vector<std::string> LinesFrom(const Holding& h, int first) const;
    std::vector<Point> PointsFrom(const Holding& h, int first) const;
    std::string Text(const Holding& h) const;

    // A running fingerprint of a memo's lines or a series' points, folded one
    // item at a time, and the one of everything the control holds now.
    static std::uint64_t Fold(std::uint64_t fingerprint, const std::string& line);
    static std::uint64_t Fold(std::uint64_t fingerprint, const Point& point);
    std::uint64_t Fingerprint(const Holding& h) const;

    // What all the windows hold together.
    long long TotalPoints() const;
    long long TotalLines() const;

private:
    std::vector<Holding> all_;
    std::vector<std::string> duplicates_;
};

}  // namespace olv::soak
