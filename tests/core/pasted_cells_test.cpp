#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Conversions.h"
#include "core/Exception.h"
#include "core/PastedCells.h"
#include "core/Prompt.h"

namespace olv {
namespace {

using Cells = std::vector<std::string>;

TEST(PastedCells, SplitIntoLinesThenTabsRowByRow) {
    const struct {
        const char* name;
        std::string text;
        Cells cells;
    } cases[] = {
        {"one cell", "36.6", {"36.6"}},
        {"nothing", "", {}},
        {"a column, LF", "1\n2\n3", {"1", "2", "3"}},
        {"a column, CR LF", "1\r\n2\r\n3\r\n", {"1", "2", "3"}},
        {"a column, CR", "1\r2\r3\r", {"1", "2", "3"}},
        {"mixed line ends", "1\r\n2\n3\r4", {"1", "2", "3", "4"}},
        {"two columns as rows", "1\t10\r\n2\t20\r\n", {"1", "10", "2", "20"}},
        {"a row", "2000\t2020", {"2000", "2020"}},
        {"empty trailing lines dropped", "1\n2\n\n\r\n\n", {"1", "2"}},
        {"an empty line inside is a cell", "1\n\n3", {"1", "", "3"}},
        {"an empty cell inside a row", "1\t\t3\n", {"1", "", "3"}},
        {"a trailing tab ends with an empty cell", "1\t\n2", {"1", "", "2"}},
        {"blanks kept", " 1 \n\t 2\n", {" 1 ", "", " 2"}},
        {"leading empty lines kept", "\n\n5", {"", "", "5"}},
        {"words pass through", "STOP\nstop", {"STOP", "stop"}},
        {"UTF-8 kept whole", "ноль\tодин", {"ноль", "один"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SplitPastedCells(c.text), c.cells);
    }
}

TEST(PastedCells, TheRemainingLineTakesTheRussianPluralForms) {
    const std::string one = " значение из буфера обмена будет введено по очереди";
    const std::string few = " значения из буфера обмена будут введены по очереди";
    const std::string many = " значений из буфера обмена будут введены по очереди";
    const struct {
        std::size_t n;
        const std::string& tail;
    } cases[] = {
        {1, one},    {2, few},    {3, few},   {4, few},    {5, many},   {10, many},
        {11, many},  {12, many},  {14, many}, {15, many},  {20, many},  {21, one},
        {22, few},   {24, few},   {25, many}, {100, many}, {101, one},  {111, many},
        {112, many}, {119, many}, {121, one}, {122, few},  {498, many}, {1001, one},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(RemainingValuesText(c.n), "Ещё " + std::to_string(c.n) + c.tail);
    }
    EXPECT_EQ(RemainingValuesText(119),
              "Ещё 119 значений из буфера обмена будут введены по очереди");
}

std::string ErrorOf(const std::function<void()>& convert) {
    try {
        convert();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "";
}

// Nothing longer than the edit's 255 characters can be typed; a pasted cell
// that is longer is refused naming what the edit would have held, even where
// those characters alone would convert.
TEST(PastedCells, ACellLongerThanTheEditIsRefusedNamingItsFirst255Characters) {
    SetDecimalSeparator(".");
    const std::string digits255(255, '1');
    EXPECT_EQ(ErrorOf([&] { TextToNumber(digits255); }), "");  // fits: a number
    const std::string digits300(300, '1');
    EXPECT_EQ(ErrorOf([&] { TextToNumber(digits300); }),
              "'" + digits255 + "' is not a valid floating point value");

    const std::string zeros = std::string(254, '0') + "12";  // 256 characters
    EXPECT_EQ(ErrorOf([&] { TextToInteger(zeros); }),
              "'" + std::string(254, '0') + "1' is not a valid integer value");
    EXPECT_EQ(ErrorOf([&] { TextToInteger(std::string(255, '0')); }), "");

    // Characters, not bytes: 255 Cyrillic letters fit (and are no number);
    // 256 are cut after the 255th.
    std::string letters;
    for (int i = 0; i < 255; ++i) letters += "ж";
    EXPECT_EQ(ErrorOf([&] { TextToNumber(letters); }),
              "'" + letters + "' is not a valid floating point value");
    EXPECT_EQ(ErrorOf([&] { TextToNumber(letters + "ж"); }),
              "'" + letters + "' is not a valid floating point value");
    // A character beyond the basic plane counts two, as in the edit, and is
    // never cut in half.
    const std::string wide = std::string(254, '7') + "\xF0\x9D\x9F\x8F";  // 256 units
    EXPECT_EQ(ErrorOf([&] { TextToNumber(wide); }),
              "'" + std::string(254, '7') + "' is not a valid floating point value");
}

TEST(PendingAnswers, AnswerThePromptsInTurnBeforeTheResponder) {
    std::vector<std::string> asked;
    SetPromptResponder([&](const std::string&, const std::string& prompt, const std::string&) {
        asked.push_back(prompt);
        return std::string("typed");
    });
    SetPendingAnswers({"a", "", "c"});
    EXPECT_EQ(PendingAnswerCount(), 3u);
    EXPECT_EQ(PromptForText("c", "p1", "d"), "a");
    EXPECT_EQ(PendingAnswerCount(), 2u);
    EXPECT_EQ(PromptForText("c", "p2", "d"), "");
    EXPECT_EQ(PromptForText("c", "p3", "d"), "c");
    EXPECT_EQ(PendingAnswerCount(), 0u);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(PromptForText("c", "p4", "d"), "typed");
    EXPECT_EQ(asked, std::vector<std::string>{"p4"});

    // Setting replaces; discarding empties.
    SetPendingAnswers({"x", "y"});
    SetPendingAnswers({"z"});
    EXPECT_EQ(PromptForText("c", "p5", "d"), "z");
    SetPendingAnswers({"q"});
    DiscardPendingAnswers();
    EXPECT_EQ(PromptForText("c", "p6", "d"), "typed");
    SetPromptResponder(nullptr);
}

}  // namespace
}  // namespace olv
