#include "chart/RunExtremes.h"

#include <algorithm>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace {

// The extremes of n values (n < 16), widened into e on four lanes at once:
// each lane's chain of comparisons is a quarter as long.
void WidenValues(Extremes& e, const double* v, std::size_t n) {
    std::size_t i = 0;
#if defined(__SSE2__)
    // Two lanes of two values each in the registers of the vector unit.
    __m128d low0 = _mm_set1_pd(e.first), low1 = low0;
    __m128d high0 = _mm_set1_pd(e.second), high1 = high0;
    for (; i + 4 <= n; i += 4) {
        const __m128d a = _mm_loadu_pd(v + i), b = _mm_loadu_pd(v + i + 2);
        low0 = _mm_min_pd(low0, a);
        high0 = _mm_max_pd(high0, a);
        low1 = _mm_min_pd(low1, b);
        high1 = _mm_max_pd(high1, b);
    }
    if (i + 2 <= n) {
        const __m128d a = _mm_loadu_pd(v + i);
        low0 = _mm_min_pd(low0, a);
        high0 = _mm_max_pd(high0, a);
        i += 2;
    }
    low0 = _mm_min_pd(low0, low1);
    high0 = _mm_max_pd(high0, high1);
    double lows[2], highs[2];
    _mm_storeu_pd(lows, low0);
    _mm_storeu_pd(highs, high0);
    e.first = std::min(lows[0], lows[1]);
    e.second = std::max(highs[0], highs[1]);
    for (; i < n; ++i) {
        e.first = std::min(e.first, v[i]);
        e.second = std::max(e.second, v[i]);
    }
#else
    double low[4] = {e.first, e.first, e.first, e.first};
    double high[4] = {e.second, e.second, e.second, e.second};
    for (; i + 4 <= n; i += 4)
        for (std::size_t k = 0; k < 4; ++k) {
            low[k] = std::min(low[k], v[i + k]);
            high[k] = std::max(high[k], v[i + k]);
        }
    for (std::size_t k = 0; i < n; ++i, ++k) {
        low[k] = std::min(low[k], v[i]);
        high[k] = std::max(high[k], v[i]);
    }
    e.first = std::min(std::min(low[0], low[1]), std::min(low[2], low[3]));
    e.second = std::max(std::max(high[0], high[1]), std::max(high[2], high[3]));
#endif
}

void WidenBlocks(Extremes& e, const Extremes* b, std::size_t n) {
    Extremes lanes[2] = {e, e};
    std::size_t i = 0;
    for (; i + 2 <= n; i += 2) {
        Widen(lanes[0], b[i]);
        Widen(lanes[1], b[i + 1]);
    }
    if (i < n) Widen(lanes[0], b[i]);
    Widen(lanes[0], lanes[1]);
    e = lanes[0];
}

// Hands `widen` the entries of [a, b) before its first and from its last
// block boundary, and narrows [a, b) to the whole blocks between them.
template <typename Widen>
void PeelEnds(std::size_t& a, std::size_t& b, Widen widen) {
    if (a < b) {
        const std::size_t headEnd = std::min(b, (a + kBlockMask) & ~kBlockMask);
        widen(a, headEnd - a);
        a = headEnd;
    }
    if (a < b) {
        const std::size_t tailBegin = std::max(a, b & ~kBlockMask);
        widen(tailBegin, b - tailBegin);
        b = tailBegin;
    }
}

}  // namespace

std::pair<double, double> RunExtremes::Over(int from, int to) const {
    Extremes e(kInf, -kInf);
    std::size_t a = static_cast<std::size_t>(from), b = static_cast<std::size_t>(to);
    // A chart reads the extremes of one range after the next, each about as
    // long as the last: the memory of the range after next is asked for now,
    // so that it is at hand when read (many values lie far beyond the
    // caches, a range's ends apart by thousands of values).
    const std::size_t ahead = b + 2 * (b - a);
    if (ahead < values_.size()) {
        const double* v = values_.data() + (ahead & ~kBlockMask);
        __builtin_prefetch(v);
        __builtin_prefetch(v + 8);
        std::size_t at = ahead >> kBlockBits;
        for (std::size_t k = 0; k < 2 && k < levels_.size() && at < levels_[k].size();
             ++k, at >>= kBlockBits) {
            const Extremes* block = levels_[k].data() + (at & ~kBlockMask);
            for (std::size_t line = 0; line < 4; ++line) __builtin_prefetch(block + 4 * line);
        }
    }
    // Single values up to the first and from the last block boundary, then
    // whole blocks, a level up at each step.
    PeelEnds(a, b, [&](std::size_t at, std::size_t n) { WidenValues(e, values_.data() + at, n); });
    a >>= kBlockBits;
    b >>= kBlockBits;
    for (std::size_t k = 0; a < b; ++k) {
        const std::vector<Extremes>& level = levels_[k];
        PeelEnds(a, b,
                 [&](std::size_t at, std::size_t n) { WidenBlocks(e, level.data() + at, n); });
        a >>= kBlockBits;
        b >>= kBlockBits;
    }
    return e;
}

}  // namespace olv
