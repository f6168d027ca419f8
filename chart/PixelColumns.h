#pragma once

#include <algorithm>
#include <tuple>
#include <utility>

#include "chart/RunExtremes.h"

namespace olv {

// The points of one pixel column: first .. end - 1, their least and their
// greatest value.
struct PixelColumn {
    int first;
    int end;
    double least;
    double greatest;
};

// The one per-pixel-column reducer of the charts: walks the points first ..
// last - 1 column by column, visiting each column with the extremes of its
// values read from the run extremes (O(log k) for a column of k points), so
// that the work follows the columns, not the points. `columnEnd(i)` is the
// first point beyond the column that holds point i (kept within i + 1 ..
// last). The values must be finite. `whole`, where given, holds the least
// and the greatest of all the points, read instead of the run extremes for
// a column that holds them all.
template <typename ColumnEnd, typename Visit>
void ReducePixelColumns(const RunExtremes& values, int first, int last, ColumnEnd columnEnd,
                        Visit visit, const std::pair<double, double>* whole = nullptr) {
    for (int i = first; i < last;) {
        PixelColumn column{i, std::clamp(columnEnd(i), i + 1, last), 0, 0};
        if (whole && i == first && column.end == last)
            std::tie(column.least, column.greatest) = *whole;
        else if (column.end - i >= 2)
            std::tie(column.least, column.greatest) = values.Over(i, column.end);
        else
            column.least = column.greatest = values.Value(i);
        visit(column);
        i = column.end;
    }
}

// The first point beyond the column of point i, where `columnOf` gives a
// point's column and never falls as the points go on, starting from a guess.
template <typename ColumnOf>
int ColumnEndFrom(int i, int guess, int last, ColumnOf columnOf) {
    const auto x = columnOf(i);
    int next = std::clamp(guess, i + 1, last);
    while (next > i + 1 && columnOf(next - 1) > x) --next;
    while (next < last && columnOf(next) <= x) ++next;
    return next;
}

}  // namespace olv
