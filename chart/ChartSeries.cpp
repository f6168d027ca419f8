#include "chart/ChartSeries.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace olv {

ChartSeries::ChartSeries(QObject* chart, const QString& name, SeriesKind kind, const QString& title,
                         Colour colour)
    : QObject(chart), kind_(kind), title_(title), colour_(colour) {
    setObjectName(name);
}

// Needs a valid point index. With entries at points 0 and 5, point 4 finds the entry at 5 and
// steps back to the one at 0.
Colour ChartSeries::PointColour(int i) const {
    const auto after = std::upper_bound(
        colourRuns_.begin(), colourRuns_.end(), i,
        [](int point, const std::pair<int, Colour>& run) { return point < run.first; });
    return std::prev(after)->second;
}

int ChartSeries::RunEnd(int i) const {
    const auto next = std::upper_bound(runStarts_.begin(), runStarts_.end(), i);
    return next == runStarts_.end() ? Count() : *next;
}

int ChartSeries::RunOf(int i) const {
    // Counts the starts at or before i: with starts 3 and 7, point 3 is in run 1.
    return static_cast<int>(std::upper_bound(runStarts_.begin(), runStarts_.end(), i) -
                            runStarts_.begin());
}

ChartSeries::RunsSpread ChartSeries::RunsExtremes(int from, int to) const {
    RunsSpread spread{runExtremes_[static_cast<std::size_t>(from)],
                      runExtremes_[static_cast<std::size_t>(from)]};
    // A few runs are read one by one: fewer numbers than the blocks' peeled ends.
    constexpr int kFewRuns = 8;
    const int closedTo = to - from <= kFewRuns ? from : std::min(to, closedLeasts_.Count());
    if (from < closedTo) {
        spread.leasts = closedLeasts_.Over(from, closedTo);
        spread.greatests = closedGreatests_.Over(from, closedTo);
    }
    for (int run = std::max(from, closedTo); run < to; ++run) {  // a few runs, or the open last one
        const auto [least, greatest] = runExtremes_[static_cast<std::size_t>(run)];
        spread.leasts = {std::min(spread.leasts.first, least),
                         std::max(spread.leasts.second, least)};
        spread.greatests = {std::min(spread.greatests.first, greatest),
                            std::max(spread.greatests.second, greatest)};
    }
    return spread;
}

void ChartSeries::Append(double value, const std::string& label, Colour colour) {
    const int index = values_.Count();
    const bool startsRun = runPending_ && index > 0;
    if (startsRun) {
        runStarts_.push_back(index);
        closedLeasts_.Append(runExtremes_.back().first);
        closedGreatests_.Append(runExtremes_.back().second);
    }
    runPending_ = false;
    if (index == 0 || startsRun) {
        runExtremes_.emplace_back(value, value);
    } else {
        std::pair<double, double>& e = runExtremes_.back();
        e.first = std::min(e.first, value);
        e.second = std::max(e.second, value);
    }
    values_.Append(value);
    allFinite_ = allFinite_ && std::isfinite(value);
    oneColour_ = oneColour_ && (colourRuns_.empty() || colour == colourRuns_.front().second);
    ownColour_ = ownColour_ && colour == colour_;
    labels_.Append(label);
    if (colourRuns_.empty() || colourRuns_.back().second != colour)
        colourRuns_.emplace_back(index, colour);
}

}  // namespace olv
