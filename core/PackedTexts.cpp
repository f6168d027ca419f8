/*
 * Stores texts back to back in bytes_, each as a head followed by its body, with two characters to
 * a byte where kCodes knows them all. Append and At must agree on this layout: the head alone
 * tells how long a body is and how to read it.
 */
#include "core/PackedTexts.h"

#include <array>

namespace olv {
namespace {

// The characters of a packed text, by their half-byte codes.
constexpr std::string_view kDigits = "0123456789.,-+E";
// Append and At both divide by this, so starts_ holds one entry per started group.
constexpr int kGroup = 16;

constexpr std::array<signed char, 256> CodeTable() {
    std::array<signed char, 256> table{};
    // 0 is the code of '0', so characters without a code need another mark.
    for (auto& c : table) c = -1;
    for (std::size_t i = 0; i < kDigits.size(); ++i)
        table[static_cast<unsigned char>(kDigits[i])] = static_cast<signed char>(i);
    return table;
}
constexpr std::array<signed char, 256> kCodes = CodeTable();

bool Packable(std::string_view text) {
    for (char c : text)
        if (kCodes[static_cast<unsigned char>(c)] < 0) return false;
    return true;
}

// A text's head: its length times two, plus one where it is kept byte by
// byte, in 7-bit groups, lowest first.
void PutHead(std::vector<unsigned char>& out, std::size_t value) {
    // A packed text of 70 characters has the head value 140, written as 0x8C, 0x01; the high bit
    // says that another byte follows.
    while (value >= 0x80) {
        out.push_back(static_cast<unsigned char>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<unsigned char>(value));
}

// Leaves `at` on the first byte of the body.
std::size_t GetHead(const std::vector<unsigned char>& in, std::size_t& at) {
    std::size_t value = 0;
    for (int shift = 0;; shift += 7) {
        const unsigned char b = in[at++];
        value |= static_cast<std::size_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) return value;
    }
}

std::size_t BodySize(std::size_t head) {
    const std::size_t length = head >> 1;
    return head & 1 ? length : (length + 1) / 2;
}

}  // namespace

void PackedTexts::Append(std::string_view text) {
    // Must come before the head is written, as the group starts at that head.
    if (count_ % kGroup == 0) starts_.push_back(bytes_.size());
    ++count_;
    if (!Packable(text)) {
        PutHead(bytes_, text.size() * 2 + 1);
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        return;
    }
    PutHead(bytes_, text.size() * 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int low = kCodes[static_cast<unsigned char>(text[i])];
        // An odd length leaves the last high half 0, which the stored length keeps from being read
        // as '0'. "-12" has codes 12, 1, 2 and becomes head 6, then 0x1C, 0x02.
        const int high = i + 1 < text.size() ? kCodes[static_cast<unsigned char>(text[i + 1])] : 0;
        bytes_.push_back(static_cast<unsigned char>(low | high << 4));
    }
}

std::string PackedTexts::At(int i) const {
    std::size_t at = starts_[static_cast<std::size_t>(i / kGroup)];
    // For i = 35 the walk begins at starts_[2] and skips 3 texts.
    for (int k = 0; k < i % kGroup; ++k) {
        const std::size_t head = GetHead(bytes_, at);
        at += BodySize(head);
    }
    const std::size_t head = GetHead(bytes_, at);
    const std::size_t length = head >> 1;
    if (head & 1) return std::string(reinterpret_cast<const char*>(bytes_.data() + at), length);
    std::string text(length, '\0');
    for (std::size_t k = 0; k < length; ++k) {
        const unsigned char b = bytes_[at + k / 2];
        text[k] = kDigits[k % 2 ? b >> 4 : b & 0x0F];
    }
    return text;
}

}  // namespace olv
