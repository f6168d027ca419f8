#include "chart/RunExtremes.h"

#include <algorithm>
#include <limits>

namespace olv {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int kBlockBits = 4;  // blocks of 16 at each level
constexpr std::size_t kBlockMask = (std::size_t{1} << kBlockBits) - 1;

using Extremes = std::pair<double, double>;

void Widen(Extremes& e, const Extremes& by) {
    e.first = std::min(e.first, by.first);
    e.second = std::max(e.second, by.second);
}

}  // namespace

void RunExtremes::Append(double value) {
    const std::size_t i = values_.size();
    values_.push_back(value);
    // Level k holds blocks of 16^(k+1) values; it begins once its first block
    // is complete, summarised from the level below, this value included.
    std::size_t shift = kBlockBits;
    for (std::size_t k = 0; ((i + 1) >> shift) > 0; ++k, shift += kBlockBits) {
        if (k == levels_.size()) {
            Extremes firstBlock(kInf, -kInf);
            for (std::size_t b = 0; b <= kBlockMask; ++b)
                Widen(firstBlock, k == 0 ? Extremes(values_[b], values_[b]) : levels_[k - 1][b]);
            levels_.push_back({firstBlock});
            continue;
        }
        std::vector<Extremes>& level = levels_[k];
        const std::size_t block = i >> shift;
        if (block == level.size())
            level.emplace_back(value, value);
        else
            Widen(level[block], Extremes(value, value));
    }
}

std::pair<double, double> RunExtremes::Over(int from, int to) const {
    Extremes e(kInf, -kInf);
    std::size_t a = static_cast<std::size_t>(from), b = static_cast<std::size_t>(to);
    // Single values up to the first and from the last block boundary, then
    // whole blocks, a level up at each step.
    while (a < b && (a & kBlockMask)) Widen(e, Extremes(values_[a], values_[a])), ++a;
    while (a < b && (b & kBlockMask)) --b, Widen(e, Extremes(values_[b], values_[b]));
    a >>= kBlockBits;
    b >>= kBlockBits;
    for (std::size_t k = 0; a < b; ++k) {
        const std::vector<Extremes>& level = levels_[k];
        while (a < b && (a & kBlockMask)) Widen(e, level[a++]);
        while (a < b && (b & kBlockMask)) Widen(e, level[--b]);
        a >>= kBlockBits;
        b >>= kBlockBits;
    }
    return e;
}

}  // namespace olv
