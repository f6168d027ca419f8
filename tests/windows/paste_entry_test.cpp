// A block pasted into the real prompt dialog against the same answers typed
// into it one by one: the windows must end up the same, digit for digit.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chart/ChartSeries.h"
#include "core/Conversions.h"
#include "core/Notices.h"
#include "core/Prompt.h"
#include "desktop/ErrorDisplay.h"
#include "memo/Memo.h"
#include "prompt/PromptDialog.h"
#include "tests/support/PromptUser.h"
#include "windows/BasicStatisticsWindow.h"
#include "windows/RegressionWindow.h"
#include "windows/TrendWindow.h"

namespace olv {
namespace {

using test::PromptUser;
using Steps = std::vector<PromptUser::Step>;

// Everything a window shows as results: each memo's lines, each edit's text,
// each series' points (value, label, colour), by objectName.
std::map<std::string, std::vector<std::string>> Contents(const QWidget* window) {
    std::map<std::string, std::vector<std::string>> contents;
    for (const auto* memo : window->findChildren<QPlainTextEdit*>())
        for (const QString& line : MemoLines(memo))
            contents[memo->objectName().toStdString()].push_back(line.toStdString());
    for (const auto* edit : window->findChildren<QLineEdit*>())
        contents[edit->objectName().toStdString()].push_back(edit->text().toStdString());
    for (const auto* series : window->findChildren<ChartSeries*>())
        for (int i = 0; i < series->Count(); ++i)
            contents[series->objectName().toStdString()].push_back(
                NumberToText(series->Value(i)) + " " + series->Label(i).toStdString() + " " +
                std::to_string(static_cast<unsigned>(series->PointColour(i))));
    return contents;
}

// Runs the window's analysis once with the user at the real dialogs.
void RunOnce(QWidget* window, PromptUser& user) {
    window->findChild<QPushButton*>("Button1")->click();
    EXPECT_EQ(user.Unused(), 0u);
}

// What one run with these steps showed: the dialogs and the error boxes.
struct Seen {
    std::size_t dialogs;
    std::vector<std::string> boxes;
};

Seen RunWith(QWidget* window, Steps steps) {
    PromptUser user(std::move(steps));
    RunOnce(window, user);
    return {user.Dialogs(), user.Boxes()};
}

// Sample values of varied forms, as a spreadsheet column holds them.
std::vector<std::string> SampleTexts(int count) {
    std::vector<std::string> texts;
    for (int i = 1; i <= count; ++i) {
        const int v = (i * 37) % 101;
        std::string text = std::to_string(v) + "." + std::to_string(i % 10);
        if (i % 13 == 0) text = "-" + text;
        if (i % 17 == 0) text = std::to_string(v) + "e-1";
        if (i % 19 == 0) text = " " + text + " ";
        texts.push_back(text);
    }
    return texts;
}

std::string Column(const std::vector<std::string>& cells) {
    std::string block;
    for (const std::string& c : cells) block += c + "\r\n";
    return block;
}

Steps Typed(const std::vector<std::string>& answers) {
    Steps steps;
    for (const std::string& a : answers) steps.push_back(PromptUser::Type(a));
    return steps;
}

// The windows of a test ask through one prompt, the real dialog answering it.
class PasteEntry : public ::testing::Test {
protected:
    void SetUp() override {
        SetDecimalSeparator(".");
        InstallPromptDialog(prompt_);
        InstallMessageBoxes();
    }
    void TearDown() override {
        EXPECT_EQ(prompt_.Pending(), 0u);
        SetErrorDisplay(nullptr);
        SetMathNoticeHandler(nullptr);
    }
    Prompt prompt_;
};

TEST_F(PasteEntry, APastedColumnGivesTheSameSampleAsTypedAnswers) {
    std::vector<std::string> answers = SampleTexts(120);
    answers.push_back("STOP");

    olv::BasicStatisticsWindow typed(prompt_);
    const Seen typist = RunWith(&typed, Typed(answers));
    EXPECT_EQ(typist.dialogs, 121u);

    olv::BasicStatisticsWindow pasted(prompt_);
    QString line;
    const Seen paster = RunWith(&pasted, {PromptUser::Paste(Column(answers), true, &line)});
    EXPECT_EQ(paster.dialogs, 1u);
    EXPECT_EQ(line, "Ещё 119 значений из буфера обмена будут введены по очереди");
    EXPECT_TRUE(typist.boxes.empty());
    EXPECT_TRUE(paster.boxes.empty());

    const auto contents = Contents(&pasted);
    EXPECT_EQ(contents, Contents(&typed));
    EXPECT_EQ(contents.at("Edit9"), std::vector<std::string>{"120"});  // N
    EXPECT_EQ(contents.at("Series1").size(), 120u);
}

// A spreadsheet's X and Y columns, copied as rows "x<TAB>y", answer X, Y, X,
// Y, ...; "STOP" in the X column ends the entry.
TEST_F(PasteEntry, APastedTwoColumnBlockGivesTheRegressionItsPairs) {
    std::vector<std::string> answers;
    std::string block;
    for (int i = 1; i <= 30; ++i) {
        const std::string x = std::to_string(i) + ".5";
        const std::string y = std::to_string(3 * i + (i % 4)) + ".25";
        answers.insert(answers.end(), {x, y});
        block += x + "\t" + y + "\r\n";
    }
    answers.push_back("STOP");
    block += "STOP\r\n";

    olv::RegressionWindow typed(prompt_);
    const Seen typist = RunWith(&typed, Typed(answers));

    olv::RegressionWindow pasted(prompt_);
    QString line;
    const Seen paster = RunWith(&pasted, {PromptUser::Paste(block, true, &line)});
    EXPECT_EQ(paster.dialogs, 1u);
    EXPECT_EQ(line, "30 пар из буфера обмена будут введены по очереди");
    EXPECT_EQ(typist.boxes, paster.boxes);

    const auto contents = Contents(&pasted);
    EXPECT_EQ(contents, Contents(&typed));
    ASSERT_EQ(contents.at("Series1").size(), 30u);
    EXPECT_EQ(contents.at("Series1").front().substr(0, 5), "4.25 ");  // y of the first pair
}

// A bad cell at row 97: the same error box as typing it there, nothing written.
TEST_F(PasteEntry, ABadCellEndsTheRunAsTypingItWould) {
    std::vector<std::string> answers = SampleTexts(120);
    answers[96] = "9,7";  // the other decimal separator
    answers.push_back("STOP");
    const std::vector<std::string> upToBad(answers.begin(), answers.begin() + 97);

    olv::BasicStatisticsWindow fresh(prompt_);
    olv::BasicStatisticsWindow typed(prompt_);
    const Seen typist = RunWith(&typed, Typed(upToBad));

    olv::BasicStatisticsWindow pasted(prompt_);
    const Seen paster = RunWith(&pasted, {PromptUser::Paste(Column(answers))});

    EXPECT_EQ(typist.boxes, std::vector<std::string>{"'9,7' is not a valid floating point value."});
    EXPECT_EQ(paster.boxes, typist.boxes);
    EXPECT_EQ(Contents(&pasted), Contents(&fresh));
    EXPECT_EQ(Contents(&typed), Contents(&fresh));
}

TEST_F(PasteEntry, ACellLongerThanTheEditIsRefusedNamingItsFirst255Characters) {
    const std::string cell(300, '5');
    olv::BasicStatisticsWindow fresh(prompt_);
    olv::BasicStatisticsWindow window(prompt_);
    const Seen user = RunWith(&window, {PromptUser::Paste("1\n2\n" + cell + "\n4\nSTOP")});
    EXPECT_EQ(user.boxes, std::vector<std::string>{"'" + std::string(255, '5') +
                                                   "' is not a valid floating point value."});
    EXPECT_EQ(Contents(&window), Contents(&fresh));
}

// Cancel on the first prompt drops the list: that prompt enters its default
// and the next one shows the dialog again.
TEST_F(PasteEntry, CancelOnTheFirstPromptDropsTheList) {
    olv::BasicStatisticsWindow window(prompt_);
    const Seen user = RunWith(&window, {PromptUser::Paste("5\n6\n7\nSTOP", false),
                                        PromptUser::Type("3"), PromptUser::Type("STOP")});
    EXPECT_EQ(user.dialogs, 3u);
    const auto contents = Contents(&window);
    EXPECT_EQ(contents.at("Edit9"), std::vector<std::string>{"2"});
    EXPECT_EQ(contents.at("Edit8"),
              std::vector<std::string>{"2"});  // the mean of 1 (the index) and 3
}

// When the cells run out, the prompts appear again; a new block there counts
// its own cells.
TEST_F(PasteEntry, WhenTheCellsRunOutThePromptsComeBack) {
    std::vector<std::string> answers = SampleTexts(12);
    answers.push_back("STOP");
    const std::vector<std::string> first(answers.begin(), answers.begin() + 5);
    const std::vector<std::string> second(answers.begin() + 6, answers.end());

    olv::BasicStatisticsWindow typed(prompt_);
    RunWith(&typed, Typed(answers));

    olv::BasicStatisticsWindow pasted(prompt_);
    QString line1, line2, taken;
    const PromptUser::Step typeSixth = PromptUser::Type(answers[5]);
    const Seen paster = RunWith(&pasted, {PromptUser::Paste(Column(first), true, &line1),
                                          [&](PromptDialog* d) {
                                              taken = test::RemainingLine(d);
                                              typeSixth(d);
                                          },
                                          PromptUser::Paste(Column(second), true, &line2)});
    EXPECT_EQ(paster.dialogs, 3u);
    EXPECT_EQ(taken, "Из буфера обмена взято: 5 значений");
    EXPECT_EQ(line1, "Ещё 4 значения из буфера обмена будут введены по очереди");
    EXPECT_EQ(line2, "Ещё 5 значений из буфера обмена будут введены по очереди");
    EXPECT_EQ(Contents(&pasted), Contents(&typed));
}

// Cells beyond the stop word, beyond a full sample, or after an error never
// answer the next run: its first prompt shows the dialog.
TEST_F(PasteEntry, AListNeverLeaksIntoTheNextRun) {
    const struct {
        const char* name;
        std::string block;
        std::size_t boxes;
    } cases[] = {
        {"cells after STOP", "1\n2\nSTOP\n40\n50\nSTOP", 0},
        {"an error", "1\nx\n30\nSTOP", 1},
        {"more than a full sample", Column(SampleTexts(505)), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        olv::BasicStatisticsWindow window(prompt_);
        PromptUser user({PromptUser::Paste(c.block)});
        RunOnce(&window, user);
        EXPECT_EQ(user.Boxes().size(), c.boxes);
        EXPECT_EQ(prompt_.Pending(), 0u);
        user.Add({PromptUser::Type("10"), PromptUser::Type("20"), PromptUser::Type("STOP")});
        RunOnce(&window, user);
        EXPECT_EQ(user.Dialogs(), 4u);
        EXPECT_EQ(Contents(&window).at("Edit9"), std::vector<std::string>{"2"});
        EXPECT_EQ(Contents(&window).at("Edit8"), std::vector<std::string>{"15"});
    }
}

// "2000<TAB>2010" at the first-year prompt answers both years; a column of
// yearly values answers the value prompts, and cells beyond the last year are
// dropped.
TEST_F(PasteEntry, TheTrendTakesPastedYearsAndValues) {
    std::vector<std::string> values;
    for (int i = 0; i <= 10; ++i) values.push_back(std::to_string(50 + 3 * i - (i % 3)) + ".4");
    std::vector<std::string> answers = {"2000", "2010"};
    answers.insert(answers.end(), values.begin(), values.end());

    olv::TrendWindow typed(prompt_);
    RunWith(&typed, Typed(answers));

    olv::TrendWindow pasted(prompt_);
    std::vector<std::string> withExtra = values;
    withExtra.insert(withExtra.end(), {"99", "98"});
    const Seen paster =
        RunWith(&pasted, {PromptUser::Paste("2000\t2010"), PromptUser::Paste(Column(withExtra))});
    EXPECT_EQ(paster.dialogs, 2u);
    EXPECT_EQ(prompt_.Pending(), 0u);
    const auto contents = Contents(&pasted);
    EXPECT_EQ(contents, Contents(&typed));
    EXPECT_EQ(contents.at("Memo1").back(), "2010");
}

// A spreadsheet's "year<TAB>value" block at the first-year prompt, with its
// header row or without, answers the period and every value as the 23 typed
// answers do.
TEST_F(PasteEntry, AYearValueBlockAnswersTheTrendAsTheTypedAnswers) {
    std::vector<std::string> values;
    for (int i = 0; i <= 20; ++i)
        values.push_back(std::to_string(120 - 3 * i + (i * 7) % 5) + "." + std::to_string(i % 10));
    std::vector<std::string> answers = {"2000", "2020"};
    answers.insert(answers.end(), values.begin(), values.end());
    std::string rows;
    for (int i = 0; i <= 20; ++i) rows += std::to_string(2000 + i) + "\t" + values[i] + "\r\n";

    TrendWindow typed(prompt_);
    const Seen typist = RunWith(&typed, Typed(answers));
    EXPECT_EQ(typist.dialogs, 23u);
    const auto expected = Contents(&typed);
    EXPECT_EQ(expected.at("Memo1").back(), "2020");
    EXPECT_EQ(expected.at("Memo2").at(1), "120");  // 120.0, under the empty first line
    EXPECT_EQ(expected.at("Series1").size(), 21u);

    const std::string period =
        "Период 2000–2020 и 21 значение из буфера обмена будут введены по очереди";
    const struct {
        const char* name;
        std::string block;
        std::string line;
    } cases[] = {
        {"without a header", rows, period},
        {"under a header", "Год\tЗаболеваемость\r\n" + rows,
         period + "\nПервая строка — заголовок, она пропущена"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TrendWindow pasted(prompt_);
        QString line;
        const Seen paster = RunWith(&pasted, {PromptUser::Paste(c.block, true, &line)});
        EXPECT_EQ(paster.dialogs, 1u);
        EXPECT_TRUE(paster.boxes.empty());
        EXPECT_EQ(line.toStdString(), c.line);
        EXPECT_EQ(Contents(&pasted), expected);
    }
}

// At a year's value prompt, a row "year<TAB>value" of the year asked answers
// with its value; a header row above a column is skipped.
TEST_F(PasteEntry, ARowOfTheYearAskedAndAHeaderAboveAColumn) {
    TrendWindow typed(prompt_);
    RunWith(&typed, Typed({"2000", "2002", "5.5", "6.5", "7.5"}));

    TrendWindow pasted(prompt_);
    QString line;
    RunWith(&pasted, {PromptUser::Type("2000"), PromptUser::Type("2002"),
                      PromptUser::Paste("Заболеваемость\n5.5\n6.5\n7.5\n8.5", true, &line)});
    EXPECT_EQ(line.toStdString(),
              "Ещё 2 значения из буфера обмена будут введены по очереди\n"
              "Первая строка — заголовок, она пропущена\n"
              "1 значение после 2002 года не будет введено");
    EXPECT_EQ(Contents(&pasted), Contents(&typed));

    TrendWindow rows(prompt_);
    RunWith(&rows,
            {PromptUser::Type("2000"), PromptUser::Type("2002"), PromptUser::Paste("2000\t5.5\n"),
             PromptUser::Paste("2001\t6.5\r\n"), PromptUser::Paste("2002\t7.5")});
    EXPECT_EQ(Contents(&rows), Contents(&typed));
}

// 600 values into a sample of 499: the line says beforehand that 101 will not
// be taken, and the sample is 499.
TEST_F(PasteEntry, SixHundredValuesSayThat101WillNotBeTaken) {
    BasicStatisticsWindow window(prompt_);
    QString line;
    const Seen user = RunWith(&window, {PromptUser::Paste(Column(SampleTexts(600)), true, &line)});
    EXPECT_EQ(line.toStdString(),
              "Ещё 498 значений из буфера обмена будут введены по очереди\n"
              "101 значение сверх 499 не будет введено");
    EXPECT_EQ(user.dialogs, 1u);
    EXPECT_EQ(Contents(&window).at("Edit9"), std::vector<std::string>{"499"});  // N

    BasicStatisticsWindow stopped(prompt_);
    RunWith(&stopped, {PromptUser::Paste("1\n2\nSTOP\n4\n5", true, &line)});
    EXPECT_EQ(line.toStdString(),
              "Ещё 1 значение из буфера обмена будет введено по очереди\n"
              "2 значения после STOP не будут введены");
}

// A copied cell ends with its line end; pasted alone it answers as typed, at
// the value and the year prompts.
TEST_F(PasteEntry, ACopiedCellWithItsLineEndAnswersAsTyped) {
    for (const char* end : {"\n", "\r\n"}) {
        SCOPED_TRACE(end[0] == '\r' ? "CR LF" : "LF");
        BasicStatisticsWindow typed(prompt_);
        RunWith(&typed, Typed({"42", "43", "STOP"}));
        BasicStatisticsWindow pasted(prompt_);
        const Seen paster = RunWith(
            &pasted, {PromptUser::Paste(std::string("42") + end),
                      PromptUser::Paste(std::string("43") + end), PromptUser::Type("STOP")});
        EXPECT_TRUE(paster.boxes.empty());
        EXPECT_EQ(Contents(&pasted), Contents(&typed));

        TrendWindow typedTrend(prompt_);
        RunWith(&typedTrend, Typed({"2000", "2001", "3", "4"}));
        TrendWindow pastedTrend(prompt_);
        const Seen trend = RunWith(
            &pastedTrend, {PromptUser::Paste(std::string("2000") + end),
                           PromptUser::Paste(std::string("2001") + end), PromptUser::Type("3"),
                           PromptUser::Paste(std::string("4") + end)});
        EXPECT_TRUE(trend.boxes.empty());
        EXPECT_EQ(Contents(&pastedTrend), Contents(&typedTrend));
    }
}

TEST_F(PasteEntry, ASingleCellOf256CharactersIsRefusedNamingItsFirst255) {
    BasicStatisticsWindow fresh(prompt_);
    BasicStatisticsWindow window(prompt_);
    const Seen user = RunWith(&window, {PromptUser::Paste(std::string(256, '5') + "\n")});
    EXPECT_EQ(user.boxes, std::vector<std::string>{"'" + std::string(255, '5') +
                                                   "' is not a valid floating point value."});
    EXPECT_EQ(Contents(&window), Contents(&fresh));
}

// The X<TAB>Y block is counted in pairs.
TEST_F(PasteEntry, PairsAreCountedAsPairs) {
    std::string block;
    for (int i = 1; i <= 25; ++i)
        block += std::to_string(i) + "\t" + std::to_string(2 * i + 1) + "\n";
    RegressionWindow window(prompt_);
    QString line;
    RunWith(&window, {PromptUser::Paste(block + "STOP\n7\t8\n", true, &line)});
    EXPECT_EQ(line.toStdString(),
              "25 пар из буфера обмена будут введены по очереди\n"
              "1 пара после STOP не будет введена");
    EXPECT_EQ(Contents(&window).at("Series1").size(), 25u);
}

// The list belongs to its run: it is dropped before the error box shows, so a
// run started from the box (as a screen reader may press a button while it
// is up) asks for its own answers.
TEST_F(PasteEntry, ARunStartedFromTheErrorBoxGetsNoCells) {
    BasicStatisticsWindow first(prompt_);
    BasicStatisticsWindow second(prompt_);
    std::vector<std::string> errors;
    std::vector<std::size_t> pendingAtBox;
    SetErrorDisplay([&](const std::string& text) {
        errors.push_back(text);
        pendingAtBox.push_back(prompt_.Pending());
        if (errors.size() == 1) second.findChild<QPushButton*>("Button1")->click();
    });
    PromptUser user({PromptUser::Paste("1\nx\n30\n40\nSTOP"), PromptUser::Type("10"),
                     PromptUser::Type("20"), PromptUser::Type("STOP")});
    RunOnce(&first, user);
    EXPECT_EQ(user.Dialogs(), 4u);
    EXPECT_EQ(errors, std::vector<std::string>{"'x' is not a valid floating point value."});
    EXPECT_EQ(pendingAtBox, std::vector<std::size_t>{0});
    EXPECT_EQ(Contents(&second).at("Edit9"), std::vector<std::string>{"2"});
    EXPECT_EQ(Contents(&second).at("Edit8"), std::vector<std::string>{"15"});
}

// A block of more years than a period may hold answers its years, and the
// run refuses them as it refuses them typed.
TEST_F(PasteEntry, ABlockOfMoreThan499YearsIsRefusedAsTypedYearsAre) {
    std::string block;
    for (int year = 1500; year < 2100; ++year) block += std::to_string(year) + "\t1\n";
    TrendWindow fresh(prompt_);
    TrendWindow typed(prompt_);
    const Seen typist = RunWith(&typed, Typed({"1500", "2099"}));
    TrendWindow pasted(prompt_);
    const Seen paster = RunWith(&pasted, {PromptUser::Paste(block)});
    EXPECT_EQ(typist.boxes, std::vector<std::string>{"Период анализа не может превышать 499 лет."});
    EXPECT_EQ(paster.boxes, typist.boxes);
    EXPECT_EQ(Contents(&pasted), Contents(&fresh));
}

// Pastes `text`, reads the line into `line`, types `typed` over the edit
// when given, presses "OK".
PromptUser::Step PasteThen(const std::string& text, QString* line, const char* typed = nullptr) {
    return [text, line, typed](PromptDialog* d) {
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
        QTest::keyClick(d->Edit(), Qt::Key_V, Qt::ControlModifier);
        if (line) *line = test::RemainingLine(d);
        if (typed) {
            d->Edit()->clear();
            QTest::keyClicks(d->Edit(), QString::fromLatin1(typed));
        }
        d->findChild<QPushButton*>("PromptOk")->click();
    };
}

Steps Then(Steps steps, const std::vector<std::string>& typed) {
    for (const std::string& a : typed) steps.push_back(PromptUser::Type(a));
    return steps;
}

// "№ пациента ⇥ Hb" with a header: the Hb column is entered, as if typed, and
// the patient numbers never are.
TEST_F(PasteEntry, AnIdColumnBesideTheValuesIsNotEntered) {
    std::string block = "№ пациента\tHb\r\n";
    std::vector<std::string> answers;
    for (int i = 1; i <= 40; ++i) {
        answers.push_back(std::to_string(118 + (i * 7) % 31) + "." + std::to_string(i % 10));
        block += std::to_string(i) + "\t" + answers.back() + "\r\n";
    }
    answers.push_back("STOP");
    olv::BasicStatisticsWindow typed(prompt_);
    RunWith(&typed, Typed(answers));

    olv::BasicStatisticsWindow pasted(prompt_);
    QString line;
    const Seen paster = RunWith(&pasted, Then({PasteThen(block, &line)}, {"STOP"}));
    EXPECT_EQ(line,
              "40 значений из столбца «Hb» будут введены по очереди\n"
              "Первая строка — заголовок, она пропущена");
    EXPECT_EQ(paster.dialogs, 2u);
    EXPECT_TRUE(paster.boxes.empty());
    const auto contents = Contents(&pasted);
    EXPECT_EQ(contents, Contents(&typed));
    EXPECT_EQ(contents.at("Edit9"), std::vector<std::string>{"40"});  // N
}

// "№ ⇥ Доза ⇥ Ответ" at the regression: the dose and the response as X and Y.
TEST_F(PasteEntry, ThreeColumnsAtTheRegressionGiveTheLastTwoAsPairs) {
    std::string block = "№\tДоза\tОтвет\r\n";
    std::vector<std::string> answers;
    for (int i = 1; i <= 9; ++i) {
        const std::string dose = std::to_string(i) + ".5";
        const std::string response = std::to_string(2 * i + i % 3) + ".25";
        answers.insert(answers.end(), {dose, response});
        block += std::to_string(i) + "\t" + dose + "\t" + response + "\r\n";
    }
    answers.push_back("STOP");
    olv::RegressionWindow typed(prompt_);
    RunWith(&typed, Typed(answers));

    olv::RegressionWindow pasted(prompt_);
    QString line;
    const Seen paster = RunWith(&pasted, Then({PasteThen(block, &line)}, {"STOP"}));
    EXPECT_EQ(line,
              "9 пар из столбцов «Доза» и «Ответ» будут введены по очереди\n"
              "Первая строка — заголовок, она пропущена");
    EXPECT_TRUE(paster.boxes.empty());
    const auto contents = Contents(&pasted);
    EXPECT_EQ(contents, Contents(&typed));
    EXPECT_EQ(contents.at("Series1").front().substr(0, 5), "3.25 ");  // y of the first pair: 2 + 1
}

// One point under a decimal comma at row 57: named before OK; OK then ends the
// run there with the same error as typing it.
TEST_F(PasteEntry, TheCellThatWillEndTheRunIsNamedBeforeOk) {
    SetDecimalSeparator(",");
    std::vector<std::string> answers;
    for (int i = 1; i <= 80; ++i) answers.push_back(std::to_string(100 + i) + ",5");
    answers[56] = "128.5";
    olv::BasicStatisticsWindow fresh(prompt_);
    olv::BasicStatisticsWindow typed(prompt_);
    const Seen typist =
        RunWith(&typed, Typed(std::vector<std::string>(answers.begin(), answers.begin() + 57)));
    olv::BasicStatisticsWindow pasted(prompt_);
    QString line;
    const Seen paster = RunWith(&pasted, {PasteThen(Column(answers), &line)});
    EXPECT_EQ(line,
              "Ещё 79 значений из буфера обмена будут введены по очереди\n"
              "Числа записаны с точкой, а десятичный знак здесь — запятая (1 ячейка)\n"
              "Строка 57: «128.5» — не число; ввод остановится на ней");
    EXPECT_EQ(typist.boxes,
              std::vector<std::string>{"'128.5' is not a valid floating point value."});
    EXPECT_EQ(paster.boxes, typist.boxes);
    EXPECT_EQ(Contents(&pasted), Contents(&fresh));

    // An empty cell, and a malformed first value, which is no header.
    olv::BasicStatisticsWindow empty(prompt_);
    const Seen gap = RunWith(&empty, {PasteThen("1,5\r\n2\r\n\r\n4\r\n", &line)});
    EXPECT_EQ(line,
              "Ещё 3 значения из буфера обмена будут введены по очереди\n"
              "Строка 3 пуста; ввод остановится на ней");
    EXPECT_EQ(gap.boxes, std::vector<std::string>{"'' is not a valid floating point value."});
    for (const char* first : {"1.5",
                              "\xE2\x88\x92"
                              "5",
                              "12%",
                              "1\xC2\xA0"
                              "000",
                              "5e"}) {
        SCOPED_TRACE(first);
        olv::BasicStatisticsWindow window(prompt_);
        const Seen run =
            RunWith(&window, {PasteThen(std::string(first) + "\r\n2\r\n3\r\n4\r\n", &line)});
        EXPECT_EQ(
            line.toStdString(),
            "Ещё 3 значения из буфера обмена будут введены по очереди" +
                std::string(first == std::string("1.5") ? "\nЧисла записаны с точкой, а "
                                                          "десятичный знак здесь — запятая (1 "
                                                          "ячейка)"
                                                        : "") +
                "\nСтрока 1: «" + first + "» — не число; ввод остановится на ней");
        EXPECT_EQ(run.boxes, std::vector<std::string>{"'" + std::string(first) +
                                                      "' is not a valid floating point value."});
    }
    SetDecimalSeparator(".");
}

// The other separator, chosen in the dialog: the cells answer as if typed with
// the user's, and the printed texts show it.
TEST_F(PasteEntry, PointsReadAsTheDecimalCommaOnRequest) {
    SetDecimalSeparator(",");
    olv::BasicStatisticsWindow typed(prompt_);
    RunWith(&typed, Typed({"1,5", "128,5", "2,25", "STOP"}));
    olv::BasicStatisticsWindow pasted(prompt_);
    const Seen paster = RunWith(&pasted, {[](PromptDialog* d) {
        QGuiApplication::clipboard()->setText("1,5\n128.5\n2.25\nSTOP");
        QTest::keyClick(d->Edit(), Qt::Key_V, Qt::ControlModifier);
        auto* box = d->findChild<QCheckBox*>("PromptSeparator");
        ASSERT_NE(box, nullptr);
        QTest::keyClick(box, Qt::Key_Space);
        d->findChild<QPushButton*>("PromptOk")->click();
    }});
    EXPECT_TRUE(paster.boxes.empty());
    EXPECT_EQ(Contents(&pasted), Contents(&typed));
    SetDecimalSeparator(".");
}

// The values column alone at the first year: named as not a year; OK ends the
// run with the integer error, as typing it would.
TEST_F(PasteEntry, ValuesAloneAtTheFirstYearAreNamedAsNoYear) {
    SetDecimalSeparator(",");
    std::vector<std::string> values;
    for (int i = 0; i < 20; ++i) values.push_back(std::to_string(83 + i) + ",2");
    olv::TrendWindow window(prompt_);
    QString line;
    const Seen run = RunWith(&window, {PasteThen(Column(values), &line)});
    EXPECT_EQ(line,
              "Ещё 1 значение из буфера обмена будет введено по очереди\n"
              "Строка 1: «83,2» — не год; ввод остановится на ней (ещё 1 такая)");
    EXPECT_EQ(run.boxes, std::vector<std::string>{"'83,2' is not a valid integer value."});
    SetDecimalSeparator(".");
}

// "Year ⇥ value" rows at a value prompt that do not start at the year asked:
// nothing of them is entered, and the values memo gets what was typed.
TEST_F(PasteEntry, YearRowsAtAValuePromptNeverShiftAYearIntoAValue) {
    olv::TrendWindow typed(prompt_);
    RunWith(&typed, Typed({"2000", "2002", "10", "11", "12"}));
    QString line;
    olv::TrendWindow again(prompt_);
    const Seen paster =
        RunWith(&again, {PromptUser::Type("2000"), PromptUser::Type("2002"), PromptUser::Type("10"),
                         PromptUser::Type("11"),
                         PasteThen("2000\t10\r\n2001\t11\r\n2002\t12\r\n", &line, "12")});
    EXPECT_EQ(line,
              "Строки «год ⇥ значение» не подходят: строка 1: 2000 год, а спрошен 2002. "
              "Из буфера обмена ничего не будет введено");
    EXPECT_TRUE(paster.boxes.empty());
    EXPECT_EQ(Contents(&again), Contents(&typed));
    EXPECT_EQ(Contents(&again).at("Memo2"), (std::vector<std::string>{"", "10", "11", "12"}));
}

// X ⇥ Y rows pasted at the Y prompt: this Y is the one typed, the rows the
// pairs from the next X on.
TEST_F(PasteEntry, PairsPastedAtTheYPromptBeginAtTheNextX) {
    olv::RegressionWindow typed(prompt_);
    RunWith(&typed, Typed({"5", "7", "10", "1", "20", "2", "30", "3", "40", "4", "STOP"}));
    olv::RegressionWindow pasted(prompt_);
    QString line;
    const Seen paster = RunWith(
        &pasted,
        Then({PromptUser::Type("5"), PasteThen("10\t1\r\n20\t2\r\n30\t3\r\n40\t4\r\n", &line, "7")},
             {"STOP"}));
    EXPECT_EQ(line,
              "Этот Y — из поля ввода; 4 пары из буфера обмена будут введены со следующего X");
    EXPECT_TRUE(paster.boxes.empty());
    EXPECT_EQ(Contents(&pasted), Contents(&typed));
}

// An almost-block at the first-year prompt is named and enters nothing: the
// prompt's own answer goes in, and the next prompt asks again.
TEST_F(PasteEntry, AnAlmostBlockAtTheFirstYearIsNamedAndEntersNothing) {
    const struct {
        const char* name;
        const char* block;
        const char* line;
    } cases[] = {
        {"a gap", "2000\t1\r\n2001\t2\r\n2003\t3\r\n",
         "Почти блок «год ⇥ значение»: строка 3: 2003 год вместо 2002 — пропуск. "
         "Из буфера обмена ничего не будет введено"},
        {"out of order", "2001\t1\r\n2000\t2\r\n",
         "Почти блок «год ⇥ значение»: строка 2: 2000 год вместо 2002 — не по порядку. "
         "Из буфера обмена ничего не будет введено"},
        {"a trailing STOP row", "2000\t1\r\n2001\t2\r\nSTOP\r\n",
         "Почти блок «год ⇥ значение»: строка 3 («STOP») — не «год ⇥ значение». "
         "Из буфера обмена ничего не будет введено"},
        {"a single row", "2000\t10.5\r\n",
         "Почти блок «год ⇥ значение»: в нём одна строка, а период — от двух лет. "
         "Из буфера обмена ничего не будет введено"},
    };
    olv::TrendWindow typed(prompt_);
    RunWith(&typed, Typed({"2000", "2001", "1", "2"}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        olv::TrendWindow window(prompt_);
        QString line;
        const Seen run =
            RunWith(&window, Then({PasteThen(c.block, &line, "2000")}, {"2001", "1", "2"}));
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(run.dialogs, 4u);
        EXPECT_TRUE(run.boxes.empty());
        EXPECT_EQ(Contents(&window), Contents(&typed));
    }
}

// The period's rows pasted at the last-year prompt: from another year than the
// first typed they enter nothing (no year becomes a value); from the first
// typed they answer the last year and the values, the typed year kept.
TEST_F(PasteEntry, ThePeriodsRowsAtTheLastYearNeverShiftAYearIntoAValue) {
    SetDecimalSeparator(",");
    const std::string block = "2000\t10\r\n2001\t11\r\n2002\t12\r\n2003\t13\r\n";
    olv::TrendWindow typed(prompt_);
    RunWith(&typed, Typed({"1999", "2003", "9", "10", "11", "12", "13"}));
    olv::TrendWindow window(prompt_);
    QString line;
    const Seen run =
        RunWith(&window, Then({PromptUser::Type("1999"), PasteThen(block, &line, "2003")},
                              {"9", "10", "11", "12", "13"}));
    EXPECT_EQ(line,
              "Строки «год ⇥ значение» не подходят: строка 1: 2000 год, а период начинается с "
              "1999 года. Из буфера обмена ничего не будет введено");
    EXPECT_EQ(run.dialogs, 7u);
    EXPECT_TRUE(run.boxes.empty());
    const auto contents = Contents(&window);
    EXPECT_EQ(contents, Contents(&typed));
    EXPECT_EQ(contents.at("Memo2"), (std::vector<std::string>{"", "9", "10", "11", "12", "13"}));

    olv::TrendWindow fromFirst(prompt_);
    RunWith(&fromFirst, Typed({"2000", "2003", "10", "11", "12", "13"}));
    olv::TrendWindow pasted(prompt_);
    const Seen paster = RunWith(&pasted, {PromptUser::Type("2000"), PasteThen(block, &line)});
    EXPECT_EQ(line, "Период 2000–2003 и 4 значения из буфера обмена будут введены по очереди");
    EXPECT_EQ(paster.dialogs, 2u);
    EXPECT_TRUE(paster.boxes.empty());
    EXPECT_EQ(Contents(&pasted), Contents(&fromFirst));
    EXPECT_EQ(Contents(&pasted).at("Memo1").back(), "2003");
    SetDecimalSeparator(".");
}

// "№ ⇥ Доза ⇥ Ответ" pasted at the Y prompt: the chooser offers the columns,
// the dose and the response by default, as the pairs from the next X on; this
// Y stays the edit's. Every cell row by row is there as a choice, and leaving
// it gives the edit its Y back.
TEST_F(PasteEntry, ThreeColumnsAtTheYPromptAreChosenNotShifted) {
    SetDecimalSeparator(",");
    const std::string block = "№\tДоза\tОтвет\r\n1\t0,5\t2,5\r\n2\t1\t3,1\r\n3\t1,5\t4,2\r\n";
    olv::RegressionWindow typed(prompt_);
    RunWith(&typed, Typed({"7", "3,3", "0,5", "2,5", "1", "3,1", "1,5", "4,2", "STOP"}));
    olv::RegressionWindow pasted(prompt_);
    QString line, rowByRowLine, chosenText;
    QString rowByRowEdit, backEdit;
    const Seen paster = RunWith(
        &pasted, Then({PromptUser::Type("7"),
                       [&](PromptDialog* d) {
                           QTest::keyClicks(d->Edit(), QStringLiteral("3,3"));
                           QGuiApplication::clipboard()->setText(QString::fromStdString(block));
                           QTest::keyClick(d->Edit(), Qt::Key_V, Qt::ControlModifier);
                           line = test::RemainingLine(d);
                           auto* columns = d->findChild<QComboBox*>("PromptColumns");
                           ASSERT_NE(columns, nullptr);
                           ASSERT_TRUE(columns->isVisibleTo(d));
                           chosenText = columns->currentText();
                           QTest::keyClick(columns, Qt::Key_End);
                           rowByRowLine = test::RemainingLine(d);
                           rowByRowEdit = d->Edit()->text();
                           QTest::keyClick(columns, Qt::Key_Up);
                           backEdit = d->Edit()->text();
                           d->findChild<QPushButton*>("PromptOk")->click();
                       }},
                      {"STOP"}));
    EXPECT_EQ(line,
              "Этот Y — из поля ввода; 3 пары из столбцов «Доза» и «Ответ» будут введены со "
              "следующего X\n"
              "Первая строка — заголовок, она пропущена");
    EXPECT_EQ(chosenText, "Столбцы «Доза» и «Ответ»");
    EXPECT_EQ(rowByRowLine,
              "Ещё 8 значений из буфера обмена будут введены по очереди\n"
              "Первая строка — заголовок, она пропущена");
    EXPECT_EQ(rowByRowEdit, "1");
    EXPECT_EQ(backEdit, "3,3");
    EXPECT_TRUE(paster.boxes.empty());
    EXPECT_EQ(Contents(&pasted), Contents(&typed));
    SetDecimalSeparator(".");
}

// "№ ⇥ Год ⇥ Случаи" pasted at a trend value prompt: the years and the values
// beside them, from the year asked on; the running number is never a value.
TEST_F(PasteEntry, ThreeColumnsAtATrendValuePromptTakeTheYearsAndTheirValues) {
    olv::TrendWindow typed(prompt_);
    RunWith(&typed, Typed({"2000", "2002", "10", "11", "12"}));
    olv::TrendWindow pasted(prompt_);
    QString line;
    const Seen paster = RunWith(
        &pasted,
        {PromptUser::Type("2000"), PromptUser::Type("2002"),
         PasteThen("№\tГод\tСлучаи\r\n1\t2000\t10\r\n2\t2001\t11\r\n3\t2002\t12\r\n", &line)});
    EXPECT_EQ(line,
              "3 значения из столбцов «Год» и «Случаи» будут введены по очереди\n"
              "Первая строка — заголовок, она пропущена");
    EXPECT_EQ(paster.dialogs, 3u);
    EXPECT_TRUE(paster.boxes.empty());
    EXPECT_EQ(Contents(&pasted), Contents(&typed));
    EXPECT_EQ(Contents(&pasted).at("Memo2"), (std::vector<std::string>{"", "10", "11", "12"}));
}

}  // namespace
}  // namespace olv
