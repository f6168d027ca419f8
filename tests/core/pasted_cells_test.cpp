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

TEST(PromptObject, PastedAnswersAnswerInTurnBeforeTheResponderWithinTheirRun) {
    std::vector<std::string> asked;
    Prompt* self = nullptr;
    Prompt prompt([&](const std::string&, const std::string& text, const std::string&) {
        asked.push_back(text);
        if (text == "p1") self->Follow({{"a", "", "c"}, false});
        return std::string("typed");
    });
    self = &prompt;
    {
        const Prompt::Run run(prompt);
        EXPECT_EQ(prompt.Ask("c", "p1", "d"), "typed");
        EXPECT_EQ(prompt.Pending(), 3u);
        EXPECT_EQ(prompt.Ask("c", "p2", "d"), "a");
        EXPECT_EQ(prompt.Ask("c", "p3", "d"), "");
        EXPECT_EQ(prompt.Ask("c", "p4", "d"), "c");
        EXPECT_EQ(prompt.RanOut().answers, 4u);  // the first answer and the three
        EXPECT_EQ(asked, std::vector<std::string>{"p1"});
        EXPECT_EQ(prompt.Ask("c", "p5", "d"), "typed");
        EXPECT_EQ(prompt.RanOut().answers, 0u);
        // A list left when the run ends goes with it.
        prompt.Ask("c", "p1", "d");
        EXPECT_EQ(prompt.Pending(), 3u);
    }
    EXPECT_EQ(prompt.Pending(), 0u);
    // A run begins without one, however it was left.
    prompt.Follow({{"x", "y"}, false});
    const Prompt::Run next(prompt);
    EXPECT_EQ(prompt.Pending(), 0u);
    EXPECT_EQ(prompt.Ask("c", "p6", "d"), "typed");
}

TEST(PromptObject, WithoutAResponderEveryQuestionIsCancelled) {
    Prompt prompt;
    EXPECT_EQ(prompt.Ask("c", "p", "1999"), "1999");
}

// The responder sees the capacity of the question it answers; a dialog shown
// outside a question sees no bound, never the last question's.
TEST(PromptObject, TheCapacityBelongsToItsQuestion) {
    Prompt* self = nullptr;
    std::size_t seen = 0;
    Prompt prompt([&](const std::string&, const std::string&, const std::string& d) {
        seen = self->Capacity().answers;
        return d;
    });
    self = &prompt;
    PromptCapacity three;
    three.answers = 3;
    prompt.Ask("c", "p", "d", three);
    EXPECT_EQ(seen, 3u);
    EXPECT_EQ(prompt.Capacity().answers, PromptCapacity{}.answers);
}

// ReadPaste on UTF-16 text (as the clipboard holds it), for the question's
// capacity.
PasteReading Read(std::u16string_view text, const PromptCapacity& capacity) {
    return ReadPaste(text, capacity);
}

PromptCapacity Sample(std::size_t answers) {
    PromptCapacity c;
    c.answers = answers;
    c.stopWord = true;
    return c;
}

PromptCapacity Pairs(std::size_t pairs) {
    PromptCapacity c = Sample(2 * pairs);
    c.stride = 2;
    return c;
}

PromptCapacity FirstYear() {
    PromptCapacity c;
    c.kind = PromptCapacity::Kind::FirstYear;
    c.answers = 501;
    c.longestPeriod = 499;
    return c;
}

PromptCapacity YearValue(std::int32_t year, std::size_t left) {
    PromptCapacity c;
    c.kind = PromptCapacity::Kind::YearValue;
    c.answers = left;
    c.year = year;
    return c;
}

TEST(ReadPaste, ASingleCellLosesItsLineEndAndAnOverlongOneIsCutJustBeyondTheEdit) {
    SetDecimalSeparator(".");
    for (std::u16string_view text : {u"42\n", u"42\r\n", u"42", u"42\r"}) {
        const PasteReading r = Read(text, Sample(499));
        EXPECT_EQ(r.answers, Cells{"42"});
        EXPECT_EQ(r.notTaken, 0u);
    }
    const std::u16string longCell(100000, u'5');
    const PasteReading r = Read(longCell + u"\n", Sample(499));
    ASSERT_EQ(r.answers.size(), 1u);
    EXPECT_EQ(r.answers[0], std::string(256, '5'));
    EXPECT_TRUE(Read(u"\r\n\n", Sample(499)).answers.empty());
}

TEST(ReadPaste, CellsBeyondWhatTheRunTakesAreCountedNotTaken) {
    SetDecimalSeparator(".");
    std::u16string six_hundred;
    for (int i = 0; i < 600; ++i) six_hundred += u"1.5\r\n";
    PasteReading r = Read(six_hundred, Sample(499));
    EXPECT_EQ(r.answers.size(), 499u);
    EXPECT_EQ(r.notTaken, 101u);
    EXPECT_EQ(r.reason, NotTakenReason::FullSample);

    r = Read(u"1\n2\nSTOP\n4\n5\n6", Sample(499));
    EXPECT_EQ(r.answers, (Cells{"1", "2", "STOP"}));
    EXPECT_EQ(r.notTaken, 3u);
    EXPECT_EQ(r.reason, NotTakenReason::AfterStop);

    // "STOP" as a Y is not the stop word.
    r = Read(u"1\tSTOP\n2\t3", Pairs(499));
    EXPECT_EQ(r.answers, (Cells{"1", "STOP", "2", "3"}));

    // Rows of two cells at an X question are pairs; beyond 499 of them, pairs left out.
    std::u16string rows;
    for (int i = 0; i < 510; ++i) rows += u"1\t2\n";
    r = Read(rows, Pairs(499));
    EXPECT_TRUE(r.pairs);
    EXPECT_EQ(r.answers.size(), 998u);
    EXPECT_EQ(r.notTaken, 11u);
    r = Read(u"1\t2\n3\t4\nSTOP\n9\t9", Pairs(499));
    EXPECT_TRUE(r.pairs);
    EXPECT_EQ(r.answers.size(), 5u);
    EXPECT_EQ(r.notTaken, 1u);  // one pair after STOP
    EXPECT_FALSE(Read(u"1\n2\n3\n4", Pairs(499)).pairs);

    // An odd number of cells left over: a row short of its Y still counts as
    // a pair not taken, so the count is that of the rows left over.
    const struct {
        const char* name;
        std::u16string rest;  // after 499 full rows
        std::size_t notTaken;
    } leftOver[] = {
        {"one cell", u"5", 1},
        {"three cells", u"3\t4\n5", 2},
        {"five cells", u"3\t4\n5\t6\n7\n", 3},
        {"two cells", u"3\t4", 1},
    };
    std::u16string full;
    for (int i = 0; i < 499; ++i) full += u"1\t2\n";
    for (const auto& c : leftOver) {
        SCOPED_TRACE(c.name);
        r = Read(full + c.rest, Pairs(499));
        EXPECT_TRUE(r.pairs);
        EXPECT_EQ(r.answers.size(), 998u);
        EXPECT_EQ(r.notTaken, c.notTaken);
        EXPECT_EQ(r.reason, NotTakenReason::FullSample);
    }
    r = Read(u"1\t2\nSTOP\n9\t9\n7", Pairs(499));
    EXPECT_TRUE(r.pairs);
    EXPECT_EQ(r.notTaken, 2u);  // a row and a half after STOP
    EXPECT_EQ(r.reason, NotTakenReason::AfterStop);

    // A single column at the X question: X, Y, X, Y, ... as typed, counted in
    // values, the run's limit still 499 pairs.
    std::u16string column;
    for (int i = 0; i < 1001; ++i) column += u"7\n";
    r = Read(column, Pairs(499));
    EXPECT_FALSE(r.pairs);
    EXPECT_TRUE(r.pairedRun);
    EXPECT_EQ(r.answers.size(), 998u);
    EXPECT_EQ(r.notTaken, 3u);
    EXPECT_EQ(r.reason, NotTakenReason::FullSample);
}

TEST(ReadPaste, AFirstRowOfWordsAboveFurtherRowsIsAHeader) {
    SetDecimalSeparator(",");
    const struct {
        const char* name;
        std::u16string_view text;
        bool header;
        Cells answers;
    } cases[] = {
        {"words", u"Температура\n36,6\n37,1", true, {"36,6", "37,1"}},
        {"two words", u"X\tY\n1\t2", true, {"1", "2"}},
        {"a number in the user's locale", u"36,6\n37,1", false, {"36,6", "37,1"}},
        {"the other separator is a word", u"36.6\n37,1", true, {"37,1"}},
        {"one row is never a header", u"Год\tЗначение", false, {"Год", "Значение"}},
        {"the stop word", u"STOP\n1", false, {"STOP"}},
        {"a word beside a number", u"n\t5\n1\t2", false, {"n", "5", "1", "2"}},
        {"an empty first row", u"\n1", false, {"", "1"}},
        {"a header above one value", u"Hb\n42", true, {"42"}},
        {"a header above one value, CR LF", u"Hb\r\n42\r\n", true, {"42"}},
        {"two captions above one value", u"Hb\tг/л\n42", true, {"42"}},
        {"a header above STOP", u"Hb\nSTOP", true, {"STOP"}},
        {"a word and its line end are one row", u"Hb\n", false, {"Hb"}},
        {"a value above one value", u"41\n42", false, {"41", "42"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PasteReading r = Read(c.text, Sample(499));
        EXPECT_EQ(r.header, c.header);
        EXPECT_EQ(r.answers, c.answers);
    }
    // A header above one value at the year and the X questions: the value alone answers.
    PasteReading r = Read(u"Год\n2000", FirstYear());
    EXPECT_TRUE(r.header);
    EXPECT_FALSE(r.period);
    EXPECT_EQ(r.answers, Cells{"2000"});
    r = Read(u"X\n42", Pairs(499));
    EXPECT_TRUE(r.header);
    EXPECT_FALSE(r.pairs);
    EXPECT_EQ(r.answers, Cells{"42"});
    SetDecimalSeparator(".");
}

TEST(ReadPaste, AYearValueBlockAtTheFirstYearAnswersThePeriod) {
    SetDecimalSeparator(".");
    PasteReading r =
        Read(u"Год\tЗаболеваемость\r\n2000\t10.5\r\n2001\t11\r\n2002\t9.25\r\n", FirstYear());
    EXPECT_TRUE(r.header);
    EXPECT_TRUE(r.period);
    EXPECT_EQ(r.answers, (Cells{"2000", "2002", "10.5", "11", "9.25"}));

    // Not a block of consecutive years: one question a cell, as ever.
    r = Read(u"2000\t2020", FirstYear());
    EXPECT_FALSE(r.period);
    EXPECT_EQ(r.answers, (Cells{"2000", "2020"}));
    r = Read(u"2000\t1\n2002\t2", FirstYear());
    EXPECT_FALSE(r.period);
    EXPECT_EQ(r.answers, (Cells{"2000", "1"}));  // as typed: a period from 2000 to 1
    r = Read(u"2000\t1\t7\n2001\t2\t8", FirstYear());
    EXPECT_FALSE(r.period);

    // A column: the period its first two cells give takes its values, no more.
    r = Read(u"2000\n2002\n1\n2\n3\n4\n5", FirstYear());
    EXPECT_EQ(r.answers, (Cells{"2000", "2002", "1", "2", "3"}));
    EXPECT_EQ(r.notTaken, 2u);
    EXPECT_EQ(r.reason, NotTakenReason::AfterLastYear);
    EXPECT_EQ(r.lastYearAsked, 2002);

    // Longer than a period may be: its years answer, and the run refuses them.
    std::u16string long_block;
    for (int y = 1500; y < 2100; ++y)
        long_block += std::u16string(u"") + char16_t(u'0' + y / 1000) +
                      char16_t(u'0' + y / 100 % 10) + char16_t(u'0' + y / 10 % 10) +
                      char16_t(u'0' + y % 10) + u"\t1\n";
    r = Read(long_block, FirstYear());
    EXPECT_TRUE(r.period);
    EXPECT_EQ(r.answers, (Cells{"1500", "2099"}));
    EXPECT_EQ(r.lastYear, 2099);
}

TEST(ReadPaste, RowsFromTheYearAskedAnswerWithTheirValues) {
    SetDecimalSeparator(".");
    PasteReading r = Read(u"2005\t3.5", YearValue(2005, 4));
    EXPECT_EQ(r.answers, Cells{"3.5"});
    r = Read(u"2005\t3.5\n2006\t4\n2007\t5\n2008\t6\n2009\t7\n2010\t8", YearValue(2005, 4));
    EXPECT_EQ(r.answers, (Cells{"3.5", "4", "5", "6"}));
    EXPECT_EQ(r.notTaken, 2u);
    EXPECT_EQ(r.lastYearAsked, 2008);
    // Another year first: the cells as they are.
    r = Read(u"2006\t3.5", YearValue(2005, 4));
    EXPECT_EQ(r.answers, (Cells{"2006", "3.5"}));
}

// The reader counts what it does not split, and splits what it is asked for.
TEST(PastedCellReader, CountsTheRestWithoutSplittingIt) {
    PastedCellReader<char> reader(std::string_view("1\t2\r\n3\n\n4\t\n"));
    std::string_view cell;
    bool rowEnds = false;
    EXPECT_EQ(reader.CountCells(), 6u);
    EXPECT_EQ(reader.CountRows(), 4u);
    ASSERT_TRUE(reader.Next(cell, rowEnds));
    EXPECT_EQ(cell, "1");
    EXPECT_FALSE(rowEnds);
    ASSERT_TRUE(reader.Next(cell, rowEnds));
    EXPECT_EQ(cell, "2");
    EXPECT_TRUE(rowEnds);
    EXPECT_EQ(reader.CountCells(), 4u);
    EXPECT_EQ(reader.CountRows(), 3u);
}

TEST(Utf8Of, ConvertsTheClipboardsUnits) {
    EXPECT_EQ(Utf8Of(u"36,6 ноль"), "36,6 ноль");
    EXPECT_EQ(Utf8Of(u"\U0001D7CF"), "\xF0\x9D\x9F\x8F");
    EXPECT_EQ(Utf8Of(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace olv
