// The prompt's lines about a paste: the Russian plural forms and the wording.
#include <gtest/gtest.h>

#include <string>

#include "prompt/PasteText.h"

namespace olv {
namespace {

TEST(PasteText, TheRemainingLineTakesTheRussianPluralForms) {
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
        PasteReading r;
        r.answers.assign(c.n + 1, "1");
        EXPECT_EQ(PasteLineText(r).toStdString(), "Ещё " + std::to_string(c.n) + c.tail);
    }
}

// A paste read at the regression's X prompt: `answers` cells taken, rows
// of X and Y counted in pairs or a single column counted in values, and
// `notTaken` (pairs or values, as counted) left out for `reason`.
PasteReading AtTheXPrompt(std::size_t answers, bool pairs, std::size_t notTaken = 0,
                          NotTakenReason reason = NotTakenReason::None) {
    PasteReading r;
    r.answers.assign(answers, "1");
    r.pairs = pairs;
    r.pairedRun = true;
    r.notTaken = notTaken;
    r.reason = reason;
    return r;
}

TEST(PasteText, PairsHeadersAndWhatIsLeftOut) {
    const struct {
        const char* name;
        PasteReading reading;
        const char* line;
    } cases[] = {
        {"pairs",
         [] {
             PasteReading r;
             r.answers.assign(50, "1");
             r.pairs = true;
             return r;
         }(),
         "25 пар из буфера обмена будут введены по очереди"},
        {"one pair",
         [] {
             PasteReading r;
             r.answers.assign(2, "1");
             r.pairs = true;
             return r;
         }(),
         "1 пара из буфера обмена будет введена по очереди"},
        {"a full sample and 101 more",
         [] {
             PasteReading r;
             r.answers.assign(499, "1");
             r.notTaken = 101;
             r.reason = NotTakenReason::FullSample;
             return r;
         }(),
         "Ещё 498 значений из буфера обмена будут введены по очереди\n"
         "101 значение сверх 499 не будет введено"},
        {"pairs beyond 499",
         [] {
             PasteReading r;
             r.answers.assign(998, "1");
             r.pairs = true;
             r.pairedRun = true;
             r.notTaken = 3;
             r.reason = NotTakenReason::FullSample;
             return r;
         }(),
         "499 пар из буфера обмена будут введены по очереди\n"
         "3 пары сверх 499 пар не будут введены"},
        {"22 pairs", AtTheXPrompt(44, true), "22 пары из буфера обмена будут введены по очереди"},
        {"21 pairs", AtTheXPrompt(42, true), "21 пара из буфера обмена будет введена по очереди"},
        {"a single column at the X prompt", AtTheXPrompt(10, false),
         "Ещё 9 значений из буфера обмена будут введены по очереди"},
        {"a single column of 22 at the X prompt", AtTheXPrompt(22, false),
         "Ещё 21 значение из буфера обмена будет введено по очереди"},
        {"a single column of 3 at the X prompt", AtTheXPrompt(3, false),
         "Ещё 2 значения из буфера обмена будут введены по очереди"},
        {"a single column at the X prompt beyond 499 pairs",
         AtTheXPrompt(998, false, 3, NotTakenReason::FullSample),
         "Ещё 997 значений из буфера обмена будут введены по очереди\n"
         "3 значения сверх 499 пар не будут введены"},
        {"a single column at the X prompt, one value beyond 499 pairs",
         AtTheXPrompt(998, false, 1, NotTakenReason::FullSample),
         "Ещё 997 значений из буфера обмена будут введены по очереди\n"
         "1 значение сверх 499 пар не будет введено"},
        {"a single column at the X prompt, STOP and 5 more",
         [] {
             PasteReading r = AtTheXPrompt(0, false, 5, NotTakenReason::AfterStop);
             r.answers = {"1", "2", "STOP"};
             return r;
         }(),
         "Ещё 2 значения из буфера обмена будут введены по очереди\n"
         "5 значений после STOP не будут введены"},
        {"one cell left over beyond 499 pairs",
         AtTheXPrompt(998, true, 1, NotTakenReason::FullSample),
         "499 пар из буфера обмена будут введены по очереди\n"
         "1 пара сверх 499 пар не будет введена"},
        {"41 cells left over beyond 499 pairs",
         AtTheXPrompt(998, true, 21, NotTakenReason::FullSample),
         "499 пар из буфера обмена будут введены по очереди\n"
         "21 пара сверх 499 пар не будет введена"},
        {"a pair and a half after STOP",
         [] {
             PasteReading r = AtTheXPrompt(0, true, 2, NotTakenReason::AfterStop);
             r.answers = {"1", "2", "STOP"};
             return r;
         }(),
         "1 пара из буфера обмена будет введена по очереди\n"
         "2 пары после STOP не будут введены"},
        {"a header above one value",
         [] {
             PasteReading r;
             r.answers = {"42"};
             r.header = true;
             return r;
         }(),
         "Первая строка — заголовок, она пропущена"},
        {"a header above one pair",
         [] {
             PasteReading r = AtTheXPrompt(2, true);
             r.header = true;
             return r;
         }(),
         "1 пара из буфера обмена будет введена по очереди\n"
         "Первая строка — заголовок, она пропущена"},
        {"after STOP",
         [] {
             PasteReading r;
             r.answers = {"1", "2", "STOP"};
             r.notTaken = 12;
             r.reason = NotTakenReason::AfterStop;
             return r;
         }(),
         "Ещё 2 значения из буфера обмена будут введены по очереди\n"
         "12 значений после STOP не будут введены"},
        {"a period from a block, under a header",
         [] {
             PasteReading r;
             r.answers.assign(23, "1");
             r.period = true;
             r.firstYear = 2000;
             r.lastYear = 2020;
             r.header = true;
             return r;
         }(),
         "Период 2000–2020 и 21 значение из буфера обмена будут введены по очереди\n"
         "Первая строка — заголовок, она пропущена"},
        {"a period longer than may be",
         [] {
             PasteReading r;
             r.answers = {"1500", "2099"};
             r.period = true;
             r.firstYear = 1500;
             r.lastYear = 2099;
             return r;
         }(),
         "Период 1500–2099 из буфера обмена будет введён"},
        {"beyond the last year",
         [] {
             PasteReading r;
             r.answers.assign(3, "1");
             r.notTaken = 2;
             r.reason = NotTakenReason::AfterLastYear;
             r.lastYearAsked = 2010;
             return r;
         }(),
         "Ещё 2 значения из буфера обмена будут введены по очереди\n"
         "2 значения после 2010 года не будут введены"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PasteLineText(c.reading).toStdString(), c.line);
    }
}

TEST(PasteText, TheTakenLineCountsWhatTheClipboardGave) {
    EXPECT_EQ(TakenLineText({21, false}).toStdString(), "Из буфера обмена взято: 21 значение");
    EXPECT_EQ(TakenLineText({10, true}).toStdString(), "Из буфера обмена взято: 5 пар");
    EXPECT_EQ(TakenLineText({3, true}).toStdString(), "Из буфера обмена взято: 3 значения");
    EXPECT_EQ(TakenLineText({42, true}).toStdString(), "Из буфера обмена взято: 21 пара");
    EXPECT_EQ(TakenLineText({4, true}).toStdString(), "Из буфера обмена взято: 2 пары");
    EXPECT_EQ(TakenLineText({21, true}).toStdString(), "Из буфера обмена взято: 21 значение");
    EXPECT_EQ(TakenLineText({1, true}).toStdString(), "Из буфера обмена взято: 1 значение");
    EXPECT_EQ(TakenLineText({0, false}).toStdString(), "");
}

}  // namespace
}  // namespace olv
