#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/PackedTexts.h"

namespace olv {
namespace {

// Texts of every kind, read back as written, each among many others so that
// reading walks over texts of both forms and across groups of 16.
TEST(PackedTexts, GivesBackEveryTextAsWritten) {
    const std::vector<std::string> kinds = {
        "",
        "7",
        "1990",
        "0.100000001490116",
        "-1.25E-10",
        "0,25",
        "+3E+15",
        "NAN",
        "-INF",
        "x",
        "год",
        "1 000",
        "12\xF0\x9F\x98\x80",  // a digit pair and an emoji
        std::string(127, '9'),
        std::string(128, '5'),  // a length that takes two bytes to write
        std::string(300, 'a'),
    };
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> pick(0, kinds.size() - 1);
    std::vector<std::string> written;
    PackedTexts texts;
    for (int i = 0; i < 1000; ++i) {
        const std::string& text =
            i < static_cast<int>(kinds.size()) ? kinds[i] : kinds[pick(random)];
        written.push_back(text);
        texts.Append(text);
    }
    ASSERT_EQ(texts.Count(), 1000);
    for (int i = 0; i < texts.Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(texts.At(i), written[static_cast<std::size_t>(i)]);
    }
}

TEST(PackedTexts, ReadsTheLastTextOfAGroupAndTheFirstOfTheNext) {
    PackedTexts texts;
    for (int i = 0; i < 40; ++i) texts.Append(std::to_string(i * 37) + (i % 3 ? "" : "E-1"));
    for (int i : {0, 15, 16, 31, 32, 39})
        EXPECT_EQ(texts.At(i), std::to_string(i * 37) + (i % 3 ? "" : "E-1"));
}

}  // namespace
}  // namespace olv
