// The clipboard's UTF-8 bytes, read without decoding the whole, against the
// text Qt decodes from them (QString::fromUtf8, as the clipboard's text()).
#include <gtest/gtest.h>

#include <QString>

#include <string>
#include <vector>

#include "core/Conversions.h"
#include "core/PastedCells.h"
#include "prompt/PasteText.h"

namespace olv {
namespace {

std::u16string Units(const QString& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<std::size_t>(text.size()));
}

QString QtText(const std::string& bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Every byte string up to `longest` bytes over `alphabet`, passed to `check`.
template <typename Check>
void EveryString(const std::vector<unsigned char>& alphabet, int longest, Check check) {
    std::string s;
    std::vector<std::size_t> digits;
    for (int length = 1; length <= longest; ++length) {
        digits.assign(static_cast<std::size_t>(length), 0);
        while (true) {
            s.clear();
            for (std::size_t d : digits) s.push_back(static_cast<char>(alphabet[d]));
            check(s);
            std::size_t k = 0;
            while (k < digits.size() && ++digits[k] == alphabet.size()) digits[k++] = 0;
            if (k == digits.size()) break;
        }
    }
}

std::string Hex(const std::string& bytes) {
    std::string out;
    const char* digits = "0123456789ABCDEF";
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
        out += ' ';
    }
    return out;
}

// Bytes decode as Qt decodes them, bad ones included; the whole text's first
// byte order mark is Qt's to drop, not the decoder's.
TEST(PasteBytes, DecodeAsQtDecodesThem) {
    const std::vector<unsigned char> alphabet = {0x41, 0x09, 0x0A, 0x00, 0x80, 0xBF, 0xC0, 0xC1,
                                                 0xC2, 0xDF, 0xE0, 0xE2, 0xED, 0xEF, 0xF0, 0xF4,
                                                 0xF5, 0xFF, 0xA0, 0x9F, 0x8F, 0x90, 0xBB, 0xBE};
    int mismatches = 0;
    EveryString(alphabet, 4, [&](const std::string& s) {
        std::string_view rest = s;
        if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
        if (Utf16OfUtf8(rest) != Units(QtText(s)) && ++mismatches <= 5) ADD_FAILURE() << Hex(s);
    });
    EXPECT_EQ(mismatches, 0);
}

PromptCapacity Sample() {
    PromptCapacity c;
    c.answers = 499;
    c.stopWord = true;
    return c;
}

// Every short paste of tabs, line ends, digits, the stop word's letters and
// pieces of multi-byte characters reads alike as bytes and as Qt's text:
// the same answers, choices, and the same line under the edit.
TEST(PasteBytes, ReadAsTheTextQtDecodesFromThem) {
    SetDecimalSeparator(".");
    PromptCapacity pairs = Sample();
    pairs.answers = 998;
    pairs.stride = 2;
    PromptCapacity firstYear;
    firstYear.kind = PromptCapacity::Kind::FirstYear;
    firstYear.answers = 501;
    firstYear.longestPeriod = 499;
    const PromptCapacity capacities[] = {Sample(), pairs, firstYear};
    const std::vector<unsigned char> alphabet = {'1',  '2',  ',',  'S',  '\t', '\n',
                                                 '\r', 0xD0, 0xB6, 0xE2, 0x88, 0x92,
                                                 0xF0, 0x9D, 0xEF, 0xBB, 0xBF};
    int mismatches = 0;
    EveryString(alphabet, 4, [&](const std::string& s) {
        const std::u16string text = Units(QtText(s));
        for (const PromptCapacity& capacity : capacities) {
            const PasteReading bytes = ReadPasteUtf8(s, capacity);
            const PasteReading units = ReadPaste(text, capacity);
            const bool same = bytes.answers == units.answers && bytes.choices == units.choices &&
                              bytes.chosen == units.chosen && bytes.fault == units.fault &&
                              bytes.faultText == units.faultText &&
                              bytes.columnNames == units.columnNames &&
                              PasteLineText(bytes) == PasteLineText(units);
            if (!same && ++mismatches <= 5) ADD_FAILURE() << Hex(s);
        }
    });
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace olv
