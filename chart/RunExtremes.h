#pragma once

#include <utility>
#include <vector>

namespace olv {

// The values appended so far, with the least and the greatest of every run of
// them at hand: blocks of 16, 256, 4096, ... values keep their extremes, kept
// up to date on each append, so that the extremes of a run of k values are
// read from O(log k) numbers rather than k.
class RunExtremes {
public:
    void Append(double value);
    int Count() const { return static_cast<int>(values_.size()); }
    double Value(int i) const { return values_[static_cast<std::size_t>(i)]; }
    // The least and the greatest of the values at positions from .. to - 1
    // (from < to); a NaN among them makes either one unreliable.
    std::pair<double, double> Over(int from, int to) const;

private:
    std::vector<double> values_;
    // levels_[k][b]: the extremes of values b * 16^(k+1) .. (b + 1) * 16^(k+1) - 1,
    // of those appended so far.
    std::vector<std::vector<std::pair<double, double>>> levels_;
};

}  // namespace olv
