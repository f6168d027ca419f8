#include "tests/support/ExactDecimal.h"

#include <vector>

namespace olv::fuzz {
namespace {

// A natural number in base 2^32, least significant limb first, no leading
// zero limbs.
using Natural = std::vector<std::uint32_t>;

constexpr std::uint32_t kNineDigits = 1000000000;

void Trim(Natural& n) {
    while (!n.empty() && n.back() == 0) n.pop_back();
}

Natural FromWord(std::uint64_t word) {
    Natural n = {static_cast<std::uint32_t>(word), static_cast<std::uint32_t>(word >> 32)};
    Trim(n);
    return n;
}

void MultiplySmall(Natural& n, std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : n) {
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0) n.push_back(static_cast<std::uint32_t>(carry));
}

void ShiftLeft(Natural& n, int bits) {
    n.insert(n.begin(), static_cast<std::size_t>(bits / 32), 0u);
    const int rest = bits % 32;
    if (rest == 0) return;
    std::uint32_t carry = 0;
    for (std::uint32_t& limb : n) {
        const std::uint32_t next = limb >> (32 - rest);
        limb = (limb << rest) | carry;
        carry = next;
    }
    if (carry != 0) n.push_back(carry);
}

// Multiplies by a factor of up to 64 bits.
void MultiplyWide(Natural& n, std::uint64_t factor) {
    unsigned __int128 carry = 0;
    for (std::uint32_t& limb : n) {
        const unsigned __int128 product = static_cast<unsigned __int128>(limb) * factor + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    while (carry != 0) {
        n.push_back(static_cast<std::uint32_t>(carry));
        carry >>= 32;
    }
}

int BitLength(const Natural& n) {
    if (n.empty()) return 0;
    int top = 0;
    for (std::uint32_t limb = n.back(); limb != 0; limb >>= 1) ++top;
    return static_cast<int>(n.size() - 1) * 32 + top;
}

// Divides in place and returns the remainder.
std::uint32_t DivideSmall(Natural& n, std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (std::size_t i = n.size(); i-- > 0;) {
        const std::uint64_t current = (remainder << 32) | n[i];
        n[i] = static_cast<std::uint32_t>(current / divisor);
        remainder = current % divisor;
    }
    Trim(n);
    return static_cast<std::uint32_t>(remainder);
}

// Divides in place by a divisor of up to 64 bits.
void DivideWide(Natural& n, std::uint64_t divisor) {
    unsigned __int128 remainder = 0;
    for (std::size_t i = n.size(); i-- > 0;) {
        const unsigned __int128 current = (remainder << 32) | n[i];
        n[i] = static_cast<std::uint32_t>(current / divisor);
        remainder = current % divisor;
    }
    Trim(n);
}

void ShiftRight(Natural& n, int bits) {
    const auto limbs = static_cast<std::size_t>(bits / 32);
    if (limbs >= n.size()) {
        n.clear();
        return;
    }
    n.erase(n.begin(), n.begin() + static_cast<std::ptrdiff_t>(limbs));
    const int rest = bits % 32;
    if (rest != 0) {
        for (std::size_t i = 0; i < n.size(); ++i) {
            const std::uint32_t above = i + 1 < n.size() ? n[i + 1] << (32 - rest) : 0;
            n[i] = (n[i] >> rest) | above;
        }
    }
    Trim(n);
}

std::string NineDigits(std::uint32_t chunk) {
    const std::string text = std::to_string(chunk);
    return std::string(9 - text.size(), '0') + text;
}

std::string ToDecimal(Natural n) {
    std::vector<std::uint32_t> chunks;  // least significant first
    while (!n.empty()) chunks.push_back(DivideSmall(n, kNineDigits));
    std::string text = std::to_string(chunks.back());
    for (std::size_t i = chunks.size() - 1; i-- > 0;) text += NineDigits(chunks[i]);
    return text;
}

// Removes the bits from 2^bits up out of `n` and returns them; they must fit
// 32 bits.
std::uint32_t TakeFrom(Natural& n, int bits) {
    const auto limb = static_cast<std::size_t>(bits / 32);
    const int bit = bits % 32;
    if (n.size() <= limb) return 0;
    std::uint64_t above = n[limb] >> bit;
    if (n.size() > limb + 1) above |= std::uint64_t{n[limb + 1]} << (32 - bit);
    n[limb] &= (std::uint32_t{1} << bit) - 1;
    n.resize(limb + 1);
    Trim(n);
    return static_cast<std::uint32_t>(above);
}

}  // namespace

DecimalDigits LeadingDigits(BinaryValue value, std::size_t count) {
    DecimalDigits result;
    if (value.exponent >= 0) {
        Natural n = FromWord(value.significand);
        ShiftLeft(n, value.exponent);
        // A whole number of many digits: its leading ones are those of
        // n / 10^cut, cut down to a few more than asked for, with
        // n / 10^cut = (n / 2^cut) / 5^cut, each division cut, not rounded.
        // 0.30102999 < log10(2) makes digits a lower bound of n's digits.
        // With cut >= 28 the digits cut off hold a non-zero one (5^28 does
        // not divide a 64-bit significand), so none of the leading ones is
        // a trailing zero of the whole expansion.
        const int digits = static_cast<int>((BitLength(n) - 1) * 0.30102999) + 1;
        const int cut = digits - static_cast<int>(count) - 2;
        if (cut >= 28) {
            constexpr std::uint64_t kFiveTo27 = 7450580596923828125u;
            ShiftRight(n, cut);
            int fives = cut;
            for (; fives >= 27; fives -= 27) DivideWide(n, kFiveTo27);
            std::uint64_t rest = 1;
            for (; fives > 0; --fives) rest *= 5;
            DivideWide(n, rest);
            result.digits = ToDecimal(n);
            result.exponent = static_cast<int>(result.digits.size()) - 1 + cut;
            result.digits.resize(count);
            return result;
        }
        result.digits = ToDecimal(n);
        result.exponent = static_cast<int>(result.digits.size()) - 1;
    } else {
        // significand / 2^k: the whole part, then the fraction's digits nine
        // at a time, each time multiplied by 10^9 and taking what passes 2^k.
        int k = -value.exponent;
        const std::uint64_t whole = k < 64 ? value.significand >> k : 0;
        Natural fraction = FromWord(value.significand);
        TakeFrom(fraction, k);
        result.digits = whole == 0 ? "" : std::to_string(whole);
        result.exponent = static_cast<int>(result.digits.size()) - 1;
        // Zeros after the point 27 at a time: times 10^27 = 5^27 * 2^27, the
        // 2^27 taken off k, while the product stays below 1 (10^27 < 2^90).
        constexpr std::uint64_t kFiveTo27 = 7450580596923828125u;
        while (whole == 0 && !fraction.empty() && BitLength(fraction) + 90 <= k) {
            MultiplyWide(fraction, kFiveTo27);
            k -= 27;
            result.exponent -= 27;
        }
        while (result.digits.size() < count && !fraction.empty()) {
            MultiplySmall(fraction, kNineDigits);
            std::string nine = NineDigits(TakeFrom(fraction, k));
            if (result.digits.empty()) {  // still in the zeros after the point
                const std::size_t first = nine.find_first_not_of('0');
                result.exponent -= static_cast<int>(first == std::string::npos ? 9 : first);
                nine.erase(0, first);
            }
            result.digits += nine;
        }
    }
    result.digits.erase(result.digits.find_last_not_of('0') + 1);
    if (result.digits.size() > count) result.digits.resize(count);
    return result;
}

std::string GeneralFormat(bool negative, BinaryValue value, const std::string& separator) {
    constexpr std::size_t kShown = 15;
    // With ties away from zero the 16th digit alone decides the rounding.
    std::string digits;
    int exponent;
    {
        DecimalDigits exact = LeadingDigits(value, kShown + 1);
        digits = std::move(exact.digits);
        exponent = exact.exponent;
    }
    if (digits.size() > kShown) {
        const bool up = digits[kShown] >= '5';
        digits.resize(kShown);
        if (up) {
            std::size_t i = kShown;
            while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
            if (i == 0) {
                digits.insert(digits.begin(), '1');
                digits.pop_back();
                ++exponent;
            } else {
                ++digits[i - 1];
            }
        }
    }
    digits.erase(digits.find_last_not_of('0') + 1);
    const int count = static_cast<int>(digits.size());

    std::string text = negative ? "-" : "";
    if (exponent >= -4 && exponent < static_cast<int>(kShown)) {
        if (exponent < 0) {
            text += "0" + separator + std::string(static_cast<std::size_t>(-exponent - 1), '0') +
                    digits;
        } else {
            const int whole = exponent + 1;
            text += digits.substr(0, static_cast<std::size_t>(whole));
            if (whole > count) text.append(static_cast<std::size_t>(whole - count), '0');
            if (count > whole) text += separator + digits.substr(static_cast<std::size_t>(whole));
        }
    } else {
        text += digits.substr(0, 1);
        if (count > 1) text += separator + digits.substr(1);
        text += "E" + std::to_string(exponent);
    }
    return text;
}

}  // namespace olv::fuzz
