#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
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
    std::vector<std::size_t> ranOut;
    Prompt prompt([&](const PromptQuestion& q) {
        asked.push_back(q.text);
        ranOut.push_back(q.ranOut.answers);
        PromptReply reply{"typed", {}};
        if (q.text == "p1") reply.following = {{"a", "", "c"}, false};
        return reply;
    });
    {
        const Prompt::Run run(prompt);
        EXPECT_EQ(prompt.Ask("c", "p1", "d"), "typed");
        EXPECT_EQ(prompt.Pending(), 3u);
        EXPECT_EQ(prompt.Ask("c", "p2", "d"), "a");
        EXPECT_EQ(prompt.Ask("c", "p3", "d"), "");
        EXPECT_EQ(prompt.Ask("c", "p4", "d"), "c");
        EXPECT_EQ(asked, std::vector<std::string>{"p1"});
        EXPECT_EQ(prompt.Ask("c", "p5", "d"), "typed");
        EXPECT_EQ(prompt.Ask("c", "p5", "d"), "typed");
        // The question after the list is told it ran out: the first answer and the three.
        EXPECT_EQ(ranOut, (std::vector<std::size_t>{0, 4, 0}));
        // A list left when the run ends goes with it.
        prompt.Ask("c", "p1", "d");
        EXPECT_EQ(prompt.Pending(), 3u);
    }
    EXPECT_EQ(prompt.Pending(), 0u);
    // A run begins without one, however it was left.
    prompt.Ask("c", "p1", "d");
    EXPECT_EQ(prompt.Pending(), 3u);
    const Prompt::Run next(prompt);
    EXPECT_EQ(prompt.Pending(), 0u);
    EXPECT_EQ(prompt.Ask("c", "p6", "d"), "typed");
}

TEST(PromptObject, WithoutAResponderEveryQuestionIsCancelled) {
    Prompt prompt;
    EXPECT_EQ(prompt.Ask("c", "p", "1999"), "1999");
}

// The responder is handed the whole question: what it shows and what it can
// take; a question asked without a capacity has no bound, never the last one's.
TEST(PromptObject, TheResponderIsHandedTheWholeQuestion) {
    std::vector<PromptQuestion> seen;
    Prompt prompt([&](const PromptQuestion& q) {
        seen.push_back(q);
        return PromptReply{q.defaultText, {}};
    });
    PromptCapacity three;
    three.answers = 3;
    EXPECT_EQ(prompt.Ask("c", "p", "d", three), "d");
    prompt.Ask("c2", "p2", "d2");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].caption, "c");
    EXPECT_EQ(seen[0].text, "p");
    EXPECT_EQ(seen[0].defaultText, "d");
    EXPECT_EQ(seen[0].capacity.answers, 3u);
    EXPECT_EQ(seen[1].capacity.answers, PromptCapacity{}.answers);
}

// Everything a reading says, as one text to compare.
std::string Summary(const PasteReading& r) {
    std::string s;
    auto add = [&s](const std::string& name, const std::string& value) {
        s += name + "=" + value + ";";
    };
    auto list = [](const auto& items) {
        std::string out = "[";
        for (const auto& item : items) {
            if constexpr (std::is_same_v<std::decay_t<decltype(item)>, std::string>)
                out += "<" + item + ">";
            else
                out += std::to_string(item) + ",";
        }
        return out + "]";
    };
    add("answers", list(r.answers));
    add("header", std::to_string(r.header));
    add("pairs",
        std::to_string(r.pairs) + std::to_string(r.pairedRun) + std::to_string(r.pairsFromNextX));
    add("period", std::to_string(r.period) + " " + std::to_string(r.firstYear) + "-" +
                      std::to_string(r.lastYear) + " " + std::to_string(r.yearAnswers));
    add("notTaken", std::to_string(static_cast<int>(r.reason)) + " " + std::to_string(r.notTaken) +
                        " " + std::to_string(r.lastYearAsked));
    add("columns", list(r.columnNames));
    std::string choices;
    for (const auto& choice : r.choices) choices += list(choice);
    add("choices", choices + " " + std::to_string(r.chosen));
    add("fault", std::to_string(static_cast<int>(r.fault)) + " " + std::to_string(r.faultRow) +
                     " " + (r.faultColumn ? std::to_string(*r.faultColumn) : "-") + " <" +
                     r.faultText + "> " + std::to_string(r.moreFaults));
    add("separator", r.otherSeparator + " " + std::to_string(r.otherSeparatorCells) +
                         std::to_string(r.separatorSwapped));
    add("block", std::to_string(static_cast<int>(r.blockFault)) + " " +
                     std::to_string(r.blockFaultRow) + " " + std::to_string(r.yearWanted) + " <" +
                     r.blockFaultText + ">");
    return s;
}

// ReadPaste on UTF-16 text (as the clipboard holds it), for the question's
// capacity; the same text pasted as UTF-8 bytes must read alike.
PasteReading Read(std::u16string_view text, const PromptCapacity& capacity,
                  const PasteOptions& options = {}) {
    PasteReading r = ReadPaste(text, capacity, options);
    EXPECT_EQ(Summary(ReadPasteUtf8(Utf8Of(text), capacity, options)), Summary(r));
    return r;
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
        // A header is words only: a malformed number is a cell that will fail.
        {"a number with the other separator", u"36.6\n37,1", false, {"36.6", "37,1"}},
        {"a minus sign",
         u"\u22125\n1",
         false,
         {"\xE2\x88\x92"
          "5",
          "1"}},
        {"a per cent", u"12%\n1", false, {"12%", "1"}},
        {"a lower-case stop word", u"stop\n1", false, {"stop", "1"}},
        {"one row is never a header", u"Год\tЗначение", false, {"Год", "Значение"}},
        {"the stop word", u"STOP\n1", false, {"STOP"}},
        // Two columns: the last numeric one by default.
        {"a word beside a number", u"n\t5\n1\t2", false, {"5", "2"}},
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
    // Three columns: the years and the numeric column after them.
    r = Read(u"2000\t1\t7\n2001\t2\t8", FirstYear());
    EXPECT_TRUE(r.period);
    EXPECT_EQ(r.answers, (Cells{"2000", "2001", "1", "2"}));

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
    // Another year first: nothing of the rows, the year never a value.
    r = Read(u"2006\t3.5", YearValue(2005, 4));
    EXPECT_TRUE(r.answers.empty());
    EXPECT_EQ(r.blockFault, BlockFault::NotTheYearAsked);
}

PromptCapacity YValue(std::size_t pairs) {
    PromptCapacity c = Pairs(pairs);
    c.answers = 2 * pairs - 1;
    c.place = 1;
    return c;
}

PasteOptions Columns(std::vector<std::size_t> columns) {
    PasteOptions o;
    o.columns = std::move(columns);
    return o;
}

// A block wider than the question takes enters the column most plausibly
// meant: not a running index, not text; the last two numeric columns as X and
// Y; consecutive years and the numeric column after them. Or the one chosen.
TEST(ReadPaste, AWideBlockEntersTheColumnsMeant) {
    SetDecimalSeparator(".");
    const struct {
        const char* name;
        std::u16string_view text;
        PromptCapacity capacity;
        PasteOptions options;
        std::vector<std::size_t> chosen;
        Cells answers;
    } cases[] = {
        {"an ID column under a header",
         u"№ пациента\tHb\n1\t130\n2\t128.5\n3\t141",
         Sample(499),
         {},
         {1},
         {"130", "128.5", "141"}},
        {"an ID column without one",
         u"1\t130\n2\t128\n3\t141",
         Sample(499),
         {},
         {1},
         {"130", "128", "141"}},
        {"names beside the values",
         u"Иванов\t130\tм\nПетров\t128\tж",
         Sample(499),
         {},
         {1},
         {"130", "128"}},
        {"another column chosen", u"1\t130\n2\t128", Sample(499), Columns({0}), {0}, {"1", "2"}},
        {"every cell row by row",
         u"1\t130\n2\t128",
         Sample(499),
         Columns({}),
         {},
         {"1", "130", "2", "128"}},
        {"a dose and a response after the number",
         u"№\tДоза\tОтвет\n1\t0.5\t2.5\n2\t1.5\t3.1",
         Pairs(499),
         {},
         {1, 2},
         {"0.5", "2.5", "1.5", "3.1"}},
        {"a stop row under the chosen columns",
         u"1\t0.5\t2.5\n2\t1.5\t3.1\nSTOP",
         Pairs(499),
         {},
         {1, 2},
         {"0.5", "2.5", "1.5", "3.1", "STOP"}},
        {"years after a running number",
         u"№\tГод\tСлучаи\n1\t2000\t10\n2\t2001\t11\n3\t2002\t12",
         FirstYear(),
         {},
         {1, 2},
         {"2000", "2002", "10", "11", "12"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PasteReading r = Read(c.text, c.capacity, c.options);
        ASSERT_FALSE(r.choices.empty());
        EXPECT_EQ(r.choices[r.chosen], c.chosen);
        EXPECT_EQ(r.answers, c.answers);
        EXPECT_EQ(r.choices.back(), std::vector<std::size_t>{});  // row by row is offered
    }
    const PasteReading r = Read(u"№ пациента\tHb\n1\t130\n2\t128", Sample(499));
    EXPECT_EQ(r.columnNames, (Cells{"№ пациента", "Hb"}));
    EXPECT_TRUE(Read(u"№\tДоза\tОтвет\n1\t0.5\t2.5\n2\t1.5\t3.1", Pairs(499)).pairs);
    // One row, or rows as wide as the question takes: no choice, as ever.
    EXPECT_TRUE(Read(u"1\t2\t3", Sample(499)).choices.empty());
    EXPECT_TRUE(Read(u"1\t2\n3\t4", Pairs(499)).choices.empty());
}

// Each taken cell is read as its question reads it: the first that will end
// the run is named by its row (the header counted) and text, the rest counted.
TEST(ReadPaste, TheFirstCellThatWillFailIsNamed) {
    const struct {
        const char* name;
        const char* separator;
        std::u16string_view text;
        PromptCapacity capacity;
        CellFault fault;
        std::size_t row;
        std::string text_;
        std::size_t more;
    } cases[] = {
        {"a point under a comma", ",", u"Hb\n1,5\n2\n128.5\n\n4", Sample(499), CellFault::NotNumber,
         4, "128.5", 1},
        {"an empty cell", ".", u"1\n\n3", Sample(499), CellFault::Empty, 2, "", 0},
        {"blanks alone", ".", u"1\n  \n3", Sample(499), CellFault::Empty, 2, "  ", 0},
        {"the stop word in lower case", ".", u"1\nstop\n2", Sample(499), CellFault::NotStop, 2,
         "stop", 0},
        {"the stop word after a blank", ".", u"1\n STOP", Sample(499), CellFault::NotStop, 2,
         " STOP", 0},
        {"the stop word as a Y", ".", u"1\tSTOP\n2\t3", Pairs(499), CellFault::NotNumber, 1, "STOP",
         0},
        {"values alone at the first year", ",", u"83,2\n84,1\n85", FirstYear(), CellFault::NotYear,
         1, "83,2", 1},
        {"a malformed first value", ",", u"1.5\n2\n3\n4", Sample(499), CellFault::NotNumber, 1,
         "1.5", 0},
        {"a sound column", ".", u"1\n2\nSTOP\nx", Sample(499), CellFault::None, 0, "", 0},
        {"beyond what the run takes", ".", u"1\n2\nx", Sample(2), CellFault::None, 0, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetDecimalSeparator(c.separator);
        const PasteReading r = Read(c.text, c.capacity);
        EXPECT_EQ(r.fault, c.fault);
        EXPECT_EQ(r.faultRow, c.row);
        EXPECT_EQ(r.faultText, c.text_);
        EXPECT_EQ(r.moreFaults, c.more);
    }
    // Values alone at the first year: no years after a year 0 are counted.
    SetDecimalSeparator(",");
    const PasteReading values = Read(u"83,2\n84,1\n85", FirstYear());
    EXPECT_EQ(values.reason, NotTakenReason::None);
    EXPECT_EQ(values.notTaken, 0u);
    // In a block of several columns read row by row, the cell's column too.
    SetDecimalSeparator(".");
    const PasteReading wide = Read(u"1\t130\n2\tx", Sample(499), Columns({}));
    EXPECT_EQ(wide.faultRow, 2u);
    EXPECT_EQ(wide.faultColumn, std::optional<std::size_t>{1});
}

// Points under a decimal comma (or commas under a point) are counted and, on
// request, read as the user's separator, as if typed with it.
TEST(ReadPaste, TheOtherSeparatorIsOfferedAndReadOnRequest) {
    SetDecimalSeparator(",");
    PasteReading r = Read(u"1,5\n128.5\n2.25", Sample(499));
    EXPECT_EQ(r.otherSeparator, ".");
    EXPECT_EQ(r.otherSeparatorCells, 2u);
    EXPECT_FALSE(r.separatorSwapped);
    EXPECT_EQ(r.answers, (Cells{"1,5", "128.5", "2.25"}));
    PasteOptions swap;
    swap.otherSeparator = true;
    r = Read(u"1,5\n128.5\n2.25", Sample(499), swap);
    EXPECT_TRUE(r.separatorSwapped);
    EXPECT_EQ(r.answers, (Cells{"1,5", "128,5", "2,25"}));
    EXPECT_EQ(r.fault, CellFault::None);
    // A text that no separator makes a number is left as it is, and named.
    r = Read(u"1.000,5\n2", Sample(499), swap);
    EXPECT_EQ(r.answers, (Cells{"1.000,5", "2"}));
    EXPECT_EQ(r.fault, CellFault::NotNumber);
    SetDecimalSeparator(".");
    r = Read(u"1,5\n2", Sample(499));
    EXPECT_EQ(r.otherSeparator, ",");
    EXPECT_TRUE(Read(u"1.5\n2", Sample(499)).otherSeparator.empty());
}

// Rows of years that do not fit the question never shift a year into a value.
TEST(ReadPaste, YearRowsThatDoNotFitAreNamedNotShifted) {
    SetDecimalSeparator(".");
    const struct {
        const char* name;
        std::u16string_view text;
        PromptCapacity capacity;
        BlockFault fault;
        std::size_t row;
        std::int32_t wanted;
        std::string found;
        Cells answers;
    } cases[] = {
        {"a gap at the first year",
         u"2000\t1\n2001\t2\n2003\t3",
         FirstYear(),
         BlockFault::Gap,
         3,
         2002,
         "2003",
         {}},
        {"years out of order",
         u"2001\t1\n2000\t2",
         FirstYear(),
         BlockFault::OutOfOrder,
         2,
         2002,
         "2000",
         {}},
        {"a repeated year",
         u"2000\t1\n2000\t2",
         FirstYear(),
         BlockFault::OutOfOrder,
         2,
         2001,
         "2000",
         {}},
        {"a trailing stop row",
         u"2000\t1\n2001\t2\nSTOP",
         FirstYear(),
         BlockFault::NotARow,
         3,
         2002,
         "STOP",
         {}},
        {"a trailing empty row",
         u"2000\t1\n2001\t2\n\t",
         FirstYear(),
         BlockFault::NotARow,
         3,
         2002,
         "",
         {}},
        {"a single row", u"2000\t10.5", FirstYear(), BlockFault::OneRow, 1, 0, "", {}},
        {"another year at a value",
         u"2000\t10\n2001\t11\n2002\t12",
         YearValue(2002, 5),
         BlockFault::NotTheYearAsked,
         1,
         2002,
         "2000",
         {}},
        {"a gap at a value",
         u"2002\t12\n2004\t14",
         YearValue(2002, 5),
         BlockFault::Gap,
         2,
         2003,
         "2004",
         {"12"}},
        {"a stop row at a value",
         u"2002\t12\n2003\t13\nSTOP",
         YearValue(2002, 5),
         BlockFault::NotARow,
         3,
         2004,
         "STOP",
         {"12", "13"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PasteReading r = Read(c.text, c.capacity);
        EXPECT_EQ(r.blockFault, c.fault);
        EXPECT_EQ(r.blockFaultRow, c.row);
        if (c.fault != BlockFault::OneRow) {
            EXPECT_EQ(r.yearWanted, c.wanted);
            EXPECT_EQ(r.blockFaultText, c.found);
        }
        EXPECT_EQ(r.answers, c.answers);
        EXPECT_FALSE(r.period);
    }
    // Two years answer the two year questions, with a column of values or without.
    EXPECT_EQ(Read(u"2000\t2002", FirstYear()).answers, (Cells{"2000", "2002"}));
    EXPECT_EQ(Read(u"2000\t2002\n1\n2\n3", FirstYear()).answers,
              (Cells{"2000", "2002", "1", "2", "3"}));
}

// Rows "X<TAB>Y" at a Y question answer from the next X on: this Y is the edit's.
TEST(ReadPaste, PairsAtAYQuestionBeginAtTheNextX) {
    SetDecimalSeparator(".");
    PasteReading r = Read(u"10\t1\n20\t2\n30\t3", YValue(499));
    EXPECT_TRUE(r.pairsFromNextX);
    EXPECT_TRUE(r.pairs);
    EXPECT_EQ(r.answers, (Cells{"10", "1", "20", "2", "30", "3"}));
    // A column at a Y question answers one question a cell, as ever.
    r = Read(u"1\n20\n2", YValue(499));
    EXPECT_FALSE(r.pairsFromNextX);
    EXPECT_EQ(r.answers, (Cells{"1", "20", "2"}));
}

PromptCapacity LastYear(std::int32_t firstYear) {
    PromptCapacity c;
    c.kind = PromptCapacity::Kind::LastYear;
    c.answers = 500;
    c.year = firstYear;
    c.longestPeriod = 499;
    return c;
}

// At the last year, at a Y and at a year's value, a block of more cells a row
// than the question takes is read by its columns, chosen, or refused by name:
// never cell by cell unless that is chosen.
TEST(ReadPaste, ABlockWiderThanItsQuestionIsNeverReadShifted) {
    SetDecimalSeparator(".");
    const struct {
        const char* name;
        std::u16string_view text;
        PromptCapacity capacity;
        PasteOptions options;
        std::vector<std::size_t> chosen;  // empty: no choice offered
        BlockFault fault;
        Cells answers;
        bool fromNextX;
    } cases[] = {
        {"the period's rows from another first year at the last year",
         u"2000\t10\n2001\t11\n2002\t12\n2003\t13",
         LastYear(1999),
         {},
         {},
         BlockFault::NotTheFirstYear,
         {},
         false},
        {"the period's rows from the first year answered",
         u"2000\t10\n2001\t11\n2002\t12\n2003\t13",
         LastYear(2000),
         {},
         {},
         BlockFault::None,
         {"2003", "10", "11", "12", "13"},
         false},
        {"the period's rows with a gap at the last year",
         u"2000\t10\n2002\t12",
         LastYear(2000),
         {},
         {},
         BlockFault::Gap,
         {},
         false},
        {"the two years above the values at the last year",
         u"2000\t2003\n10\n11\n12\n13",
         LastYear(2000),
         {},
         {},
         BlockFault::None,
         {"2003", "10", "11", "12", "13"},
         false},
        {"the two years from another first year at the last year",
         u"2000\t2003\n10\n11\n12\n13",
         LastYear(1999),
         {},
         {},
         BlockFault::NotTheFirstYear,
         {},
         false},
        {"years after a running number at the last year",
         u"№\tГод\tСлучаи\n1\t2000\t10\n2\t2001\t11\n3\t2002\t12",
         LastYear(2000),
         {},
         {1, 2},
         BlockFault::None,
         {"2002", "10", "11", "12"},
         false},
        {"a dose and a response after the number at a Y",
         u"№\tДоза\tОтвет\n1\t0.5\t2.5\n2\t1\t3.1\n3\t1.5\t4.2",
         YValue(499),
         {},
         {1, 2},
         BlockFault::None,
         {"0.5", "2.5", "1", "3.1", "1.5", "4.2"},
         true},
        {"every cell row by row at a Y, as chosen",
         u"№\tДоза\tОтвет\n1\t0.5\t2.5\n2\t1\t3.1\n3\t1.5\t4.2",
         YValue(499),
         Columns({}),
         {},
         BlockFault::None,
         {"1", "0.5", "2.5", "2", "1", "3.1", "3", "1.5", "4.2"},
         false},
        {"years after a running number at a value",
         u"№\tГод\tСлучаи\n1\t2001\t11\n2\t2002\t12",
         YearValue(2001, 5),
         {},
         {1, 2},
         BlockFault::None,
         {"11", "12"},
         false},
        {"two columns of values without years at a value",
         u"1.5\t2.5\n3.5\t4.5",
         YearValue(2001, 5),
         {},
         {1},
         BlockFault::None,
         {"2.5", "4.5"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PasteReading r = Read(c.text, c.capacity, c.options);
        if (c.chosen.empty() && !c.options.columns) {
            EXPECT_TRUE(r.choices.empty());
        } else {
            ASSERT_FALSE(r.choices.empty());
            EXPECT_EQ(r.choices[r.chosen], c.chosen);
        }
        EXPECT_EQ(r.blockFault, c.fault);
        EXPECT_EQ(r.answers, c.answers);
        EXPECT_EQ(r.pairsFromNextX, c.fromNextX);
    }
    // The refusal names the first row, its year and the year answered.
    PasteReading r = Read(u"2000\t10\n2001\t11", LastYear(1999));
    EXPECT_EQ(r.blockFaultRow, 1u);
    EXPECT_EQ(r.yearWanted, 1999);
    EXPECT_EQ(r.blockFaultText, "2000");
    EXPECT_FALSE(r.period);
    // The block from the first year answered gives the period whole.
    r = Read(u"Год\tСлучаи\n2000\t10\n2001\t11", LastYear(2000));
    EXPECT_TRUE(r.period);
    EXPECT_EQ(r.firstYear, 2000);
    EXPECT_EQ(r.lastYear, 2001);
    EXPECT_EQ(r.yearAnswers, 1u);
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

// The clipboard's UTF-8 bytes, split without decoding the whole: each cell
// decodes as the whole text would (a bad byte one U+FFFD, never swallowing a
// tab or a line end), and lengths count characters (UTF-16 units), not bytes.
TEST(ReadPasteUtf8, ReadsTheBytesAsTheirText) {
    SetDecimalSeparator(".");
    const std::string zhe255 = [] {
        std::string s;
        for (int i = 0; i < 255; ++i) s += "ж";
        return s;
    }();
    const std::string bad = "\xEF\xBF\xBD";  // U+FFFD
    const struct {
        const char* name;
        std::string bytes;
        PromptCapacity capacity;
        PasteOptions options;
        Cells answers;
        CellFault fault;
        std::size_t faultRow;
        std::string faultText;
    } cases[] = {
        {"two-byte and three-byte characters in a row",
         "36,6\tноль\t−5",
         Sample(499),
         {},
         {"36,6", "ноль", "−5"},
         CellFault::NotNumber,
         1,
         "36,6"},
        {"a character beyond the BMP",
         "2\n\xF0\x9D\x9F\x8F",
         Sample(499),
         {},
         {"2", "\xF0\x9D\x9F\x8F"},
         CellFault::NotNumber,
         2,
         "\xF0\x9D\x9F\x8F"},
        {"a sequence cut by a tab",
         "1\t\xE2\x82\t3",
         Sample(499),
         {},
         {"1", bad + bad, "3"},
         CellFault::NotNumber,
         1,
         bad + bad},
        {"a sequence cut by the end",
         "1\n\xE2\x82",
         Sample(499),
         {},
         {"1", bad + bad},
         CellFault::NotNumber,
         2,
         bad + bad},
        {"an overlong form and a lone continuation",
         "5\n\xC0\xB1\n\x80"
         "5",
         Sample(499),
         {},
         {"5", bad + bad, bad + "5"},
         CellFault::NotNumber,
         2,
         bad + bad},
        {"a surrogate's encoding",
         "\xED\xA0\x80",
         Sample(499),
         {},
         {bad + bad + bad},
         CellFault::NotNumber,
         1,
         bad + bad + bad},
        {"a byte order mark first is dropped",
         "\xEF\xBB\xBF"
         "5\n6",
         Sample(499),
         {},
         {"5", "6"},
         CellFault::None,
         0,
         ""},
        {"a byte order mark inside is kept",
         "5\n\xEF\xBB\xBF"
         "6",
         Sample(499),
         {},
         {"5",
          "\xEF\xBB\xBF"
          "6"},
         CellFault::NotNumber,
         2,
         "\xEF\xBB\xBF"
         "6"},
        {"CR LF, CR and LF, an empty line inside",
         "1\r\n2\r3\n\n4\r\n\r\n",
         Sample(499),
         {},
         {"1", "2", "3", "", "4"},
         CellFault::Empty,
         4,
         ""},
        {"STOP ends the entry",
         "1\n2\nSTOP\n4\n5",
         Sample(499),
         {},
         {"1", "2", "STOP"},
         CellFault::None,
         0,
         ""},
        {"the stop word in another case",
         "1\nstop",
         Sample(499),
         {},
         {"1", "stop"},
         CellFault::NotStop,
         2,
         "stop"},
        {"a header of words in Cyrillic",
         "№ пациента\tHb\n1\t130\n2\t128",
         Sample(499),
         {},
         {"130", "128"},
         CellFault::None,
         0,
         ""},
        {"another column chosen",
         "№ пациента\tHb\n1\t130\n2\t128",
         Sample(499),
         PasteOptions{std::vector<std::size_t>{0}, false},
         {"1", "2"},
         CellFault::None,
         0,
         ""},
        {"every cell row by row",
         "№\tHb\n1\t130\n2\tноль",
         Sample(499),
         PasteOptions{std::vector<std::size_t>{}, false},
         {"1", "130", "2", "ноль"},
         CellFault::NotNumber,
         3,
         "ноль"},
        {"a header word of 255 characters",
         zhe255 + "\n1\n2",
         Sample(499),
         {},
         {"1", "2"},
         CellFault::None,
         0,
         ""},
        {"a cell of 256 characters is no header word",
         zhe255 + "ж\n1",
         Sample(499),
         {},
         {zhe255 + "ж", "1"},
         CellFault::NotNumber,
         1,
         zhe255 + "ж"},
        {"an overlong cell is cut just beyond the edit",
         zhe255 + "жжж",
         Sample(499),
         {},
         {zhe255 + "ж"},
         CellFault::NotNumber,
         1,
         zhe255 + "ж"},
        {"a cut inside a surrogate pair",
         std::string(255, 'a') + "\xF0\x9D\x9F\x8F",
         Sample(499),
         {},
         {std::string(255, 'a') + bad},
         CellFault::NotNumber,
         1,
         std::string(255, 'a') + bad},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PasteReading r = ReadPasteUtf8(c.bytes, c.capacity, c.options);
        EXPECT_EQ(r.answers, c.answers);
        EXPECT_EQ(r.fault, c.fault);
        EXPECT_EQ(r.faultRow, c.faultRow);
        EXPECT_EQ(r.faultText, c.faultText);
    }
    // The column chooser reads the block's bytes as its text.
    const PasteReading r = ReadPasteUtf8("№ пациента\tHb\n1\t130\n2\t128", Sample(499));
    EXPECT_TRUE(r.header);
    EXPECT_EQ(r.columnNames, (Cells{"№ пациента", "Hb"}));
    EXPECT_EQ(r.choices, (std::vector<std::vector<std::size_t>>{{0}, {1}, {}}));
    EXPECT_EQ(r.chosen, 1u);
    const PasteReading stop = ReadPasteUtf8("1\n2\nSTOP\n4\n5", Sample(499));
    EXPECT_EQ(stop.reason, NotTakenReason::AfterStop);
    EXPECT_EQ(stop.notTaken, 2u);
}

TEST(Utf16OfUtf8, DecodesAndCutsInUnits) {
    const struct {
        std::string bytes;
        std::size_t maxUnits;
        std::u16string units;
    } cases[] = {
        {"a\xD0\xB6\xE2\x88\x92", 10, u"aж−"},
        {"\xF0\x9D\x9F\x8F!", 10, u"\U0001D7CF!"},
        {"\xF0\x9D\x9F\x8F!", 1, std::u16string(1, char16_t(0xD835))},
        {"\xF4\x90\x80\x80", 10, u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"\xE0\x80\x80", 10, u"\uFFFD\uFFFD\uFFFD"},            // overlong
        {"\xF5\xFF\t", 10, u"\uFFFD\uFFFD\t"},
        {"\xEF\xBF\xBE", 10, u"\uFFFE"},    // a noncharacter is kept
        {"\xEF\xBB\xBFx", 10, u"\uFEFFx"},  // no mark dropped: that is the whole text's
        {"abc", 2, u"ab"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf16OfUtf8(c.bytes, c.maxUnits), c.units);
}

TEST(Utf8Of, ConvertsTheClipboardsUnits) {
    EXPECT_EQ(Utf8Of(u"36,6 ноль"), "36,6 ноль");
    EXPECT_EQ(Utf8Of(u"\U0001D7CF"), "\xF0\x9D\x9F\x8F");
    EXPECT_EQ(Utf8Of(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace olv
