// The prompt's lines about a paste: the Russian plural forms and the wording.
#include <gtest/gtest.h>

#include <string>

#include "core/Conversions.h"
#include "core/PastedCells.h"
#include "prompt/PasteText.h"

namespace olv {
namespace {

// The counts are picked around the rule for Russian plurals: the last digit chooses the form,
// except that numbers ending in 11 to 14 take the many form. So 21 and 101 read like 1, while 11,
// 111 and 112 read like 5.
TEST(PasteText, TheRemainingLineTakesTheRussianPluralForms) {
    const std::string one = " значение из буфера обмена будет введено по очереди";
    const std::string few = " значения из буфера обмена будут введены по очереди";
    const std::string many = " значений из буфера обмена будут введены по очереди";
    const struct {
        std::size_t n;
        // Bound to one of the three strings above, which therefore have to outlive the table.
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
        // The first answer stands in the edit and is not counted as remaining, so a line that says
        // n needs n + 1 answers.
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
         "Ещё 1 значение из буфера обмена будет введено по очереди\n"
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
         "Ещё 1 значение из буфера обмена будет введено по очереди\n"
         "12 значений после STOP не будут введены"},
        {"one value, then STOP: no value follows",
         [] {
             PasteReading r;
             r.answers = {"5", "STOP"};
             return r;
         }(),
         ""},
        {"a column chosen, ending in STOP",
         [] {
             PasteReading r;
             r.answers = {"1", "2", "3", "STOP"};
             r.choices = {{1}};
             r.columnNames = {"", ""};
             return r;
         }(),
         "3 значения из столбца B будут введены по очереди"},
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

PromptCapacity Sample() {
    PromptCapacity c;
    c.answers = 499;
    c.stopWord = true;
    return c;
}

PromptCapacity Pairs() {
    PromptCapacity c = Sample();
    c.answers = 998;
    c.stride = 2;
    return c;
}

PromptCapacity AtY() {
    PromptCapacity c = Pairs();
    c.answers = 997;
    c.place = 1;
    return c;
}

PromptCapacity Year(PromptCapacity::Kind kind, std::int32_t year = 0, std::size_t left = 501) {
    PromptCapacity c;
    c.kind = kind;
    c.answers = left;
    c.year = year;
    c.longestPeriod = 499;
    return c;
}

// `rows` rows of "index<TAB>value" under `header`.
std::u16string Indexed(const std::u16string& header, int rows) {
    std::u16string block = header;
    for (int i = 1; i <= rows; ++i) {
        const std::string row = std::to_string(i) + "\t1" + std::to_string(i % 7) + "0\r\n";
        block += std::u16string(row.begin(), row.end());
    }
    return block;
}

// `count` values, one a row, with `bad` put in at the rows given.
std::u16string Column(int count, const std::vector<std::pair<int, std::u16string>>& bad) {
    std::u16string block;
    for (int i = 1; i <= count; ++i) {
        std::u16string cell = u"12,5";
        for (const auto& [row, text] : bad)
            if (row == i) cell = text;
        block += cell + u"\n";
    }
    return block;
}

// `rows` rows of "index<TAB>dose<TAB>response" (running index, doses 10, 20,
// …, responses 2, 3, …, 7, 1, 2, …).
std::u16string ThreeColumns(int rows) {
    std::u16string block;
    for (int i = 1; i <= rows; ++i) {
        const std::string row = std::to_string(i) + "\t" + std::to_string(10 * i) + "\t" +
                                std::to_string(i % 7 + 1) + "\n";
        block += std::u16string(row.begin(), row.end());
    }
    return block;
}

// `rows` rows of "year<TAB>value" from 2000.
std::u16string YearRows(int rows) {
    std::u16string block;
    for (int i = 0; i < rows; ++i) {
        const std::string row = std::to_string(2000 + i) + "\t" + std::to_string(10 + i) + "\n";
        block += std::u16string(row.begin(), row.end());
    }
    return block;
}

// The line a block pasted at a question shows, from the reading of the block.
TEST(PasteText, TheLinesOfWideBlocksBadCellsAndYearsThatDoNotFit) {
    using Kind = PromptCapacity::Kind;
    PasteOptions swap;
    swap.otherSeparator = true;
    PasteOptions rowByRow;
    rowByRow.columns = std::vector<std::size_t>{};
    std::vector<std::pair<int, std::u16string>> many;
    for (int row = 1; row <= 22; ++row) many.emplace_back(row, u"1x");
    const struct {
        const char* name;
        const char* separator;
        std::u16string text;
        PromptCapacity capacity;
        PasteOptions options;
        const char* line;
    } cases[] = {
        {"an ID column under a header",
         ".",
         Indexed(u"№ пациента\tHb\r\n", 40),
         Sample(),
         {},
         "40 значений из столбца «Hb» будут введены по очереди\n"
         "Первая строка — заголовок, она пропущена"},
        {"21 rows without a header",
         ".",
         Indexed(u"", 21),
         Sample(),
         {},
         "21 значение из столбца B будет введено по очереди"},
        {"three columns at the regression",
         ".",
         u"№\tДоза\tОтвет\n1\t0.5\t2.5\n2\t1.5\t3.1\n3\t2.5\t4",
         Pairs(),
         {},
         "3 пары из столбцов «Доза» и «Ответ» будут введены по очереди\n"
         "Первая строка — заголовок, она пропущена"},
        {"years after a running number",
         ".",
         u"№\tГод\tСлучаи\n1\t2000\t10\n2\t2001\t11\n3\t2002\t12",
         Year(Kind::FirstYear),
         {},
         "Период 2000–2002 и 3 значения из столбцов «Год» и «Случаи» будут введены по очереди\n"
         "Первая строка — заголовок, она пропущена"},
        {"one point under a comma in row 57",
         ",",
         Column(80, {{57, u"128.5"}, {60, u"abc"}, {70, u""}}),
         Sample(),
         {},
         "Ещё 79 значений из буфера обмена будут введены по очереди\n"
         "Числа записаны с точкой, а десятичный знак здесь — запятая (1 ячейка)\n"
         "Строка 57: «128.5» — не число; ввод остановится на ней (ещё 2 таких)"},
        {"the same read with a comma", ",", Column(80, {{57, u"128.5"}, {60, u"abc"}, {70, u""}}),
         Sample(), swap,
         "Ещё 79 значений из буфера обмена будут введены по очереди\n"
         "1 значение с точкой будет введено с запятой\n"
         "Строка 60: «abc» — не число; ввод остановится на ней (ещё 1 такая)"},
        {"points in five cells",
         ",",
         Column(6, {{1, u"1.5"}, {2, u"2.5"}, {3, u"3.5"}, {4, u"4.5"}, {5, u"5.5"}}),
         Sample(),
         {},
         "Ещё 5 значений из буфера обмена будут введены по очереди\n"
         "Числа записаны с точкой, а десятичный знак здесь — запятая (5 ячеек)\n"
         "Строка 1: «1.5» — не число; ввод остановится на ней (ещё 4 таких)"},
        {"22 bad cells",
         ",",
         Column(23, many),
         Sample(),
         {},
         "Ещё 22 значения из буфера обмена будут введены по очереди\n"
         "Строка 1: «1x» — не число; ввод остановится на ней (ещё 21 такая)"},
        {"an empty cell",
         ".",
         u"1\n\n3",
         Sample(),
         {},
         "Ещё 2 значения из буфера обмена будут введены по очереди\n"
         "Строка 2 пуста; ввод остановится на ней"},
        {"the stop word in lower case",
         ".",
         u"1\nstop\n2",
         Sample(),
         {},
         "Ещё 2 значения из буфера обмена будут введены по очереди\n"
         "Строка 2: «stop» — не STOP и не число; ввод остановится на ней"},
        {"two columns read row by row", ".", u"1\t130\n2\tx", Sample(), rowByRow,
         "Ещё 3 значения из буфера обмена будут введены по очереди\n"
         "Строка 2, столбец B: «x» — не число; ввод остановится на ней"},
        {"values alone at the first year",
         ",",
         Column(20, {{1, u"83,2"}}),
         Year(Kind::FirstYear),
         {},
         "Ещё 1 значение из буфера обмена будет введено по очереди\n"
         "Строка 1: «83,2» — не год; ввод остановится на ней (ещё 1 такая)"},
        {"a gap in the years",
         ".",
         u"2000\t1\n2001\t2\n2003\t3",
         Year(Kind::FirstYear),
         {},
         "Почти блок «год ⇥ значение»: строка 3: 2003 год вместо 2002 — пропуск. "
         "Из буфера обмена ничего не будет введено"},
        {"a repeated year",
         ".",
         u"2000\t1\n2001\t2\n2001\t3",
         Year(Kind::FirstYear),
         {},
         "Почти блок «год ⇥ значение»: строка 3: 2001 год вместо 2002 — не по порядку. "
         "Из буфера обмена ничего не будет введено"},
        {"a trailing stop row",
         ".",
         u"2000\t1\n2001\t2\nSTOP",
         Year(Kind::FirstYear),
         {},
         "Почти блок «год ⇥ значение»: строка 3 («STOP») — не «год ⇥ значение». "
         "Из буфера обмена ничего не будет введено"},
        {"a trailing empty row",
         ".",
         u"2000\t1\n2001\t2\n\t",
         Year(Kind::FirstYear),
         {},
         "Почти блок «год ⇥ значение»: строка 3 — не «год ⇥ значение». "
         "Из буфера обмена ничего не будет введено"},
        {"a single row",
         ".",
         u"2000\t10.5",
         Year(Kind::FirstYear),
         {},
         "Почти блок «год ⇥ значение»: в нём одна строка, а период — от двух лет. "
         "Из буфера обмена ничего не будет введено"},
        {"the block again at 2002",
         ".",
         u"2000\t10\n2001\t11\n2002\t12",
         Year(Kind::YearValue, 2002, 3),
         {},
         "Строки «год ⇥ значение» не подходят: строка 1: 2000 год, а спрошен 2002. "
         "Из буфера обмена ничего не будет введено"},
        {"a gap after two rows",
         ".",
         u"2002\t12\n2003\t13\n2005\t15",
         Year(Kind::YearValue, 2002, 5),
         {},
         "Ещё 1 значение из буфера обмена будет введено по очереди\n"
         "Строки «год ⇥ значение» прерываются: строка 3: 2005 год вместо 2004 — пропуск. "
         "Дальше ничего не будет введено"},
        {"pairs at the Y prompt",
         ".",
         u"10\t1\n20\t2\n30\t3",
         AtY(),
         {},
         "Этот Y — из поля ввода; 3 пары из буфера обмена будут введены со следующего X"},
        {"the period's rows from another year at the last year",
         ",",
         u"2000\t10\n2001\t11\n2002\t12\n2003\t13",
         Year(Kind::LastYear, 1999),
         {},
         "Строки «год ⇥ значение» не подходят: строка 1: 2000 год, а период начинается с 1999 "
         "года. Из буфера обмена ничего не будет введено"},
        {"the two years above the values at the last year",
         ",",
         u"2000\t2003\n10\n11\n12\n13",
         Year(Kind::LastYear, 2000),
         {},
         "Ещё 4 значения из буфера обмена будут введены по очереди"},
        {"the two years from another first year at the last year",
         ",",
         u"2000\t2003\n10\n11\n12\n13",
         Year(Kind::LastYear, 1999),
         {},
         "Строки «год ⇥ значение» не подходят: строка 1: 2000 год, а период начинается с 1999 "
         "года. Из буфера обмена ничего не будет введено"},
        {"the period's four rows at the last year",
         ",",
         YearRows(4),
         Year(Kind::LastYear, 2000),
         {},
         "Период 2000–2003 и 4 значения из буфера обмена будут введены по очереди"},
        {"the period's 21 rows at the last year",
         ",",
         YearRows(21),
         Year(Kind::LastYear, 2000),
         {},
         "Период 2000–2020 и 21 значение из буфера обмена будут введены по очереди"},
        {"the period's five rows at the last year",
         ",",
         YearRows(5),
         Year(Kind::LastYear, 2000),
         {},
         "Период 2000–2004 и 5 значений из буфера обмена будут введены по очереди"},
        {"three columns at the Y prompt",
         ",",
         u"№\tДоза\tОтвет\n1\t0,5\t2,5\n2\t1\t3,1\n3\t1,5\t4,2",
         AtY(),
         {},
         "Этот Y — из поля ввода; 3 пары из столбцов «Доза» и «Ответ» будут введены со "
         "следующего X\n"
         "Первая строка — заголовок, она пропущена"},
        {"21 rows of three columns at the Y prompt",
         ",",
         ThreeColumns(21),
         AtY(),
         {},
         "Этот Y — из поля ввода; 21 пара из столбцов B и C будет введена со следующего X"},
        {"12 rows of three columns at the Y prompt",
         ",",
         ThreeColumns(12),
         AtY(),
         {},
         "Этот Y — из поля ввода; 12 пар из столбцов B и C будут введены со следующего X"},
        {"three columns at the Y prompt read row by row", ",", ThreeColumns(2), AtY(), rowByRow,
         "Ещё 5 значений из буфера обмена будут введены по очереди"},
        {"years after a running number at a value",
         ",",
         u"№\tГод\tСлучаи\n1\t2001\t11\n2\t2002\t12",
         Year(Kind::YearValue, 2001, 5),
         {},
         "2 значения из столбцов «Год» и «Случаи» будут введены по очереди\n"
         "Первая строка — заголовок, она пропущена"},
        {"two columns of values at a value",
         ",",
         u"1,5\t2,5\n3,5\t4,5",
         Year(Kind::YearValue, 2001, 5),
         {},
         "2 значения из столбца B будут введены по очереди"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetDecimalSeparator(c.separator);
        const PasteReading r = ReadPaste(c.text, c.capacity, c.options);
        EXPECT_EQ(PasteLineText(r).toStdString(), c.line);
    }
    SetDecimalSeparator(".");
}

// The cells the line quotes show their controls and bidirectional marks as
// escapes, as the error box does: an override cannot reverse the rest of the
// line, an ESC or a BEL shows as what it is.
TEST(PasteText, TheQuotedCellsShowTheirHiddenCharactersAsEscapes) {
    using Kind = PromptCapacity::Kind;
    const struct {
        const char* name;
        std::u16string text;
        PromptCapacity capacity;
        const char* line;
    } cases[] = {
        {"an override in a value", u"12,5\n1\u202e23abc\n12,5\n", Sample(),
         "Ещё 2 значения из буфера обмена будут введены по очереди\n"
         "Строка 2: «1\\u202e23abc» — не число; ввод остановится на ней"},
        {"BEL and ESC in a value", u"12,5\n5\u0007x\u001b\n12,5\n", Sample(),
         "Ещё 2 значения из буфера обмена будут введены по очереди\n"
         "Строка 2: «5\\x07x\\x1b» — не число; ввод остановится на ней"},
        {"a C1 control and an isolate in a value, a backslash kept",
         u"12,5\n12,5\n\\\u0085\u2067\n", Sample(),
         "Ещё 2 значения из буфера обмена будут введены по очереди\n"
         "Строка 3: «\\\\x85\\u2067» — не число; ввод остановится на ней"},
        {"an embedding in a column's header", u"№\tHb\u202b\n1\t130\n2\t128\n", Sample(),
         "2 значения из столбца «Hb\\u202b» будут введены по очереди\n"
         "Первая строка — заголовок, она пропущена"},
        {"an override in a row of a year block", u"2000\t10\n2001\t11\n\u202e2002 12\n",
         Year(Kind::FirstYear),
         "Почти блок «год ⇥ значение»: строка 3 («\\u202e2002 12») — не «год ⇥ значение». "
         "Из буфера обмена ничего не будет введено"},
    };
    SetDecimalSeparator(",");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PasteReading r = ReadPaste(c.text, c.capacity);
        EXPECT_EQ(PasteLineText(r).toStdString(), c.line);
    }
    SetDecimalSeparator(".");
}

TEST(PasteText, TheChoicesAreNamedByHeaderOrLetter) {
    SetDecimalSeparator(".");
    PasteReading r = ReadPaste(u"№ пациента\tHb\n1\t130\n2\t128", Sample());
    ASSERT_EQ(r.choices.size(), 3u);
    EXPECT_EQ(ChoiceText(r, 0).toStdString(), "Столбец «№ пациента»");
    EXPECT_EQ(ChoiceText(r, 1).toStdString(), "Столбец «Hb»");
    EXPECT_EQ(ChoiceText(r, 2).toStdString(), "Все ячейки подряд, строка за строкой");
    r = ReadPaste(u"1\t0.5\t2.5\n2\t1.5\t3.1", Pairs());
    ASSERT_EQ(r.choices.size(), 4u);
    EXPECT_EQ(ChoiceText(r, 0).toStdString(), "Столбцы A и B");
    EXPECT_EQ(ChoiceText(r, r.chosen).toStdString(), "Столбцы B и C");
    EXPECT_EQ(SeparatorChoiceText(".").toStdString(), "Читать точку как запятую");
    EXPECT_EQ(SeparatorChoiceText(",").toStdString(), "Читать запятую как точку");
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
