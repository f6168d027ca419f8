#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace olv {

// Short texts appended one after another and read back by position, as the
// labels of a chart's points are. A text made only of the characters of
// numbers (digits, signs, the decimal point or comma, E) takes a byte for
// its length and half a byte a character; any other text takes a byte a
// byte of UTF-8. Every 16th text's place is kept, so reading one walks at
// most 15 others.
class PackedTexts {
public:
    void Append(std::string_view text);
    int Count() const { return count_; }
    std::string At(int i) const;  // 0 <= i < Count()

private:
    std::vector<unsigned char> bytes_;
    std::vector<std::size_t> starts_;  // where texts 0, 16, 32, ... begin in bytes_
    int count_ = 0;
};

}  // namespace olv
