// A block pasted into the real prompt dialog against the same answers typed
// into it one by one: the windows must end up the same, digit for digit.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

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

class PasteEntry : public ::testing::Test {
protected:
    void SetUp() override {
        SetDecimalSeparator(".");
        InstallPromptDialog();
        InstallMessageBoxes();
    }
    void TearDown() override {
        EXPECT_EQ(PendingAnswerCount(), 0u);
        SetPromptResponder(nullptr);
        SetErrorDisplay(nullptr);
        SetMathNoticeHandler(nullptr);
    }
};

TEST_F(PasteEntry, APastedColumnGivesTheSameSampleAsTypedAnswers) {
    std::vector<std::string> answers = SampleTexts(120);
    answers.push_back("STOP");

    olv::BasicStatisticsWindow typed;
    const Seen typist = RunWith(&typed, Typed(answers));
    EXPECT_EQ(typist.dialogs, 121u);

    olv::BasicStatisticsWindow pasted;
    QString line;
    const Seen paster = RunWith(&pasted, {PromptUser::Paste(Column(answers), true, &line)});
    EXPECT_EQ(paster.dialogs, 1u);
    EXPECT_EQ(line, "Ещё 120 значений из буфера обмена будут введены по очереди");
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

    olv::RegressionWindow typed;
    const Seen typist = RunWith(&typed, Typed(answers));

    olv::RegressionWindow pasted;
    const Seen paster = RunWith(&pasted, {PromptUser::Paste(block)});
    EXPECT_EQ(paster.dialogs, 1u);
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

    olv::BasicStatisticsWindow fresh;
    olv::BasicStatisticsWindow typed;
    const Seen typist = RunWith(&typed, Typed(upToBad));

    olv::BasicStatisticsWindow pasted;
    const Seen paster = RunWith(&pasted, {PromptUser::Paste(Column(answers))});

    EXPECT_EQ(typist.boxes, std::vector<std::string>{"'9,7' is not a valid floating point value."});
    EXPECT_EQ(paster.boxes, typist.boxes);
    EXPECT_EQ(Contents(&pasted), Contents(&fresh));
    EXPECT_EQ(Contents(&typed), Contents(&fresh));
}

TEST_F(PasteEntry, ACellLongerThanTheEditIsRefusedNamingItsFirst255Characters) {
    const std::string cell(300, '5');
    olv::BasicStatisticsWindow fresh;
    olv::BasicStatisticsWindow window;
    const Seen user = RunWith(&window, {PromptUser::Paste("1\n2\n" + cell + "\n4\nSTOP")});
    EXPECT_EQ(user.boxes, std::vector<std::string>{"'" + std::string(255, '5') +
                                                   "' is not a valid floating point value."});
    EXPECT_EQ(Contents(&window), Contents(&fresh));
}

// Cancel on the first prompt drops the list: that prompt enters its default
// and the next one shows the dialog again.
TEST_F(PasteEntry, CancelOnTheFirstPromptDropsTheList) {
    olv::BasicStatisticsWindow window;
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

    olv::BasicStatisticsWindow typed;
    RunWith(&typed, Typed(answers));

    olv::BasicStatisticsWindow pasted;
    QString line1, line2;
    const Seen paster = RunWith(
        &pasted, {PromptUser::Paste(Column(first), true, &line1), PromptUser::Type(answers[5]),
                  PromptUser::Paste(Column(second), true, &line2)});
    EXPECT_EQ(paster.dialogs, 3u);
    EXPECT_EQ(line1, "Ещё 4 значения из буфера обмена будут введены по очереди");
    EXPECT_EQ(line2, "Ещё 6 значений из буфера обмена будут введены по очереди");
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
        olv::BasicStatisticsWindow window;
        PromptUser user({PromptUser::Paste(c.block)});
        RunOnce(&window, user);
        EXPECT_EQ(user.Boxes().size(), c.boxes);
        EXPECT_EQ(PendingAnswerCount(), 0u);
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

    olv::TrendWindow typed;
    RunWith(&typed, Typed(answers));

    olv::TrendWindow pasted;
    std::vector<std::string> withExtra = values;
    withExtra.insert(withExtra.end(), {"99", "98"});
    const Seen paster =
        RunWith(&pasted, {PromptUser::Paste("2000\t2010"), PromptUser::Paste(Column(withExtra))});
    EXPECT_EQ(paster.dialogs, 2u);
    EXPECT_EQ(PendingAnswerCount(), 0u);
    const auto contents = Contents(&pasted);
    EXPECT_EQ(contents, Contents(&typed));
    EXPECT_EQ(contents.at("Memo1").back(), "2010");
}

}  // namespace
}  // namespace olv
