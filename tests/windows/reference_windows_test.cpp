// The three analysis windows after realistic runs, read back from their
// controls: every memo line, edit text and chart point compared with the
// independent reference for the same answers, with X and Y (and the actual,
// trend and deviation columns) holding different values, so that a text
// written into the wrong control cannot pass.
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "chart/ChartSeries.h"
#include "core/Conversions.h"
#include "memo/Memo.h"
#include "tests/reference/Reference.h"
#include "tests/reference/Text.h"
#include "tests/support/Recorders.h"
#include "tests/support/ScriptedPrompt.h"
#include "windows/BasicStatisticsWindow.h"
#include "windows/RegressionWindow.h"
#include "windows/TrendWindow.h"

namespace olv {
namespace {

using olvref::Answer;
using olvref::RunRecord;

// Where a window shows a run: its memos with the number of lines they start
// with, its series, its edits.
struct Places {
    const char* window;
    std::vector<std::pair<const char*, int>> memos;
    std::vector<const char*> series;
    std::vector<const char*> edits;
};

const Places kTrend{"Form1",
                    {{"Memo1", 1},
                     {"Memo2", 1},
                     {"Memo3", 1},
                     {"Memo4", 1},
                     {"Memo5", 1},
                     {"Memo6", 2},
                     {"Memo7", 1}},
                    {"Series1", "Series2"},
                    {}};
const Places kBasic{
    "Form2s",
    {{"Memo1", 1}},
    {"Series1", "Series2", "Series3"},
    {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit10",
     "Edit11", "Edit12", "Edit13", "Edit14", "Edit15", "Edit16", "Edit17", "Edit18"}};
const Places kRegression{
    "Form3",
    {{"Memo1", 1}, {"Memo2", 1}, {"Memo3", 0}, {"Memo4", 1}},
    {"Series1", "Series2", "Series3", "Series4", "Series5", "Series6", "Series7", "Series8"},
    {}};

// Sets the decimal separator while it lives.
class SeparatorScope {
public:
    explicit SeparatorScope(const std::string& separator) : previous_(DecimalSeparator()) {
        SetDecimalSeparator(separator);
    }
    ~SeparatorScope() { SetDecimalSeparator(previous_); }
    SeparatorScope(const SeparatorScope&) = delete;
    SeparatorScope& operator=(const SeparatorScope&) = delete;

private:
    std::string previous_;
};

// The runs' records one after another, as the controls accumulate them; an
// edit keeps the last text written to it.
RunRecord Accumulated(const std::vector<RunRecord>& runs) {
    RunRecord all;
    std::map<std::string, std::string> lastEdit;
    for (const RunRecord& r : runs) {
        all.prompts.insert(all.prompts.end(), r.prompts.begin(), r.prompts.end());
        for (const auto& [target, lines] : r.lines)
            all.lines[target].insert(all.lines[target].end(), lines.begin(), lines.end());
        for (const auto& [target, points] : r.points)
            all.points[target].insert(all.points[target].end(), points.begin(), points.end());
        for (const auto& [target, text] : r.edits) lastEdit[target] = text;
        all.notices.insert(all.notices.end(), r.notices.begin(), r.notices.end());
        if (r.error) all.error = all.error.value_or("") + olvref::ShownErrorText(*r.error) + "|";
    }
    for (const auto& [target, text] : lastEdit) all.edits.emplace_back(target, text);
    return all;
}

// What the window's controls hold beyond their initial lines, in the same shape.
RunRecord Read(const QWidget& window, const Places& places) {
    RunRecord r;
    const std::string prefix = std::string(places.window) + "/";
    for (const auto& [memo, initial] : places.memos) {
        const QStringList lines = MemoLines(window.findChild<QPlainTextEdit*>(memo));
        for (int i = initial; i < lines.size(); ++i)
            r.lines[prefix + memo].push_back(lines[i].toStdString());
    }
    for (const char* name : places.series) {
        const auto* s = window.findChild<ChartSeries*>(name);
        EXPECT_NE(s, nullptr) << name;
        for (int i = 0; s && i < s->Count(); ++i)
            r.points[prefix + name].push_back(
                {s->Value(i), s->Label(i).toStdString(), s->PointColour(i)});
    }
    std::vector<std::pair<std::string, std::string>> edits;
    for (const char* name : places.edits) {
        const auto* e = window.findChild<QLineEdit*>(name);
        EXPECT_NE(e, nullptr) << name;
        if (e) edits.emplace_back(prefix + name, e->text().toStdString());
    }
    std::sort(edits.begin(), edits.end());
    r.edits = edits;
    return r;
}

// Clicks the window's button once per answer list, separator "," or "."; the
// window's controls against the reference's records of the same runs.
template <typename Reference>
void ExpectWindowHoldsTheReference(QWidget& window, const Places& places,
                                   const std::vector<std::vector<Answer>>& runs,
                                   const std::string& separator, Reference reference) {
    const SeparatorScope scope(separator);
    test::NoticeRecorder notices;
    test::ErrorRecorder errors;
    std::vector<RunRecord> expectedRuns;
    std::vector<test::PromptCall> calls;
    for (const auto& answers : runs) {
        std::vector<test::ScriptedPrompt::Answer> script(answers.begin(), answers.end());
        test::ScriptedPrompt prompt(test::WindowPrompt(), script);
        const std::size_t errorsBefore = errors.errors.size();
        window.findChild<QPushButton*>("Button1")->click();
        EXPECT_EQ(prompt.Unused(), 0u);
        calls.insert(calls.end(), prompt.Calls().begin(), prompt.Calls().end());
        expectedRuns.push_back(reference(answers, separator));
        EXPECT_EQ(errors.errors.size() - errorsBefore, expectedRuns.back().error ? 1u : 0u);
    }
    RunRecord expected = Accumulated(expectedRuns);
    std::sort(expected.edits.begin(), expected.edits.end());
    RunRecord actual = Read(window, places);
    for (const auto& c : calls) actual.prompts.push_back({c.caption, c.prompt, c.defaultText});
    actual.notices = notices.notices;
    for (const std::string& e : errors.errors) actual.error = actual.error.value_or("") + e + "|";
    EXPECT_EQ(olvref::FirstDifference(expected, actual), "");
}

std::vector<Answer> Pairs(const std::vector<std::pair<const char*, const char*>>& pairs) {
    std::vector<Answer> answers;
    for (const auto& [x, y] : pairs) {
        answers.push_back(x);
        answers.push_back(y);
    }
    answers.push_back("STOP");
    return answers;
}

TEST(ReferenceWindows, RegressionWindowShowsXAndYEachInItsOwnPlace) {
    // Age against systolic pressure, then temperature against pulse.
    const std::vector<Answer> ages = Pairs({{"23", "118"},
                                            {"35", "125"},
                                            {"47", "131"},
                                            {"52", "140"},
                                            {"61", "138"},
                                            {"68", "149"},
                                            {"74", "156"},
                                            {"44", "129"}});
    const std::vector<Answer> temperatures = Pairs({{"36,6", "72,5"},
                                                    {"37,2", "80,1"},
                                                    {"36,4", "70,2"},
                                                    {"38,1", "88,7"},
                                                    {"36,9", "75,0"},
                                                    {"37,5", "83,3"}});

    // The premise: X and Y differ in every statistic but the two that depend
    // on N alone, and their fits differ from the line's.
    const RunRecord r = olvref::RegressionRun(ages, ",");
    ASSERT_FALSE(r.error) << *r.error;
    const auto& xs = r.lines.at("Form3/Memo1");
    const auto& ys = r.lines.at("Form3/Memo2");
    ASSERT_EQ(xs.size(), 13u);
    for (std::size_t i = 0; i < 11; ++i) EXPECT_NE(xs[i], ys[i]) << xs[i];
    EXPECT_EQ(xs[11], ys[11]);
    EXPECT_EQ(xs[12], ys[12]);

    olv::RegressionWindow window{test::WindowPrompt()};
    ExpectWindowHoldsTheReference(window, kRegression, {ages, temperatures}, ",",
                                  olvref::RegressionRun);
}

TEST(ReferenceWindows, BasicStatisticsWindowShowsEachStatisticInItsOwnEdit) {
    const std::vector<Answer> temperatures{"36.6", "37.1", "35.9", "36.4", "36.8", "36.7",
                                           "37.4", "36.2", "36.5", "36.9", "36.3", "STOP"};
    const std::vector<Answer> ph{"7.401", "7.398", "7.404", "7.396", "7.400", "7.402", "STOP"};
    olv::BasicStatisticsWindow window{test::WindowPrompt()};
    ExpectWindowHoldsTheReference(window, kBasic, {temperatures, ph}, ".",
                                  olvref::BasicStatisticsRun);
}

TEST(ReferenceWindows, EveryEditShowsItsTextFromTheFirstCharacter) {
    olv::BasicStatisticsWindow window{test::WindowPrompt()};
    window.show();
    const SeparatorScope scope(".");
    // 3, 2, 1: A is -2.19001464074609E-7, M3 -1.19209289550781E-7, D0
    // 0.999999940395355, longer than the edits show at once.
    test::ScriptedPrompt prompt(test::WindowPrompt(), {"3", "2", "1", "STOP"});
    window.findChild<QPushButton*>("Button1")->click();
    int wider = 0;
    for (int k = 1; k <= 18; ++k) {
        auto* edit = window.findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(k));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->cursorPosition(), 0) << edit->text().toStdString();
        EXPECT_FALSE(edit->hasSelectedText()) << k;
        // Each text fits its edit in a narrowed face; at half the width it
        // does not, and only then does the part in view depend on the start.
        edit->resize(edit->width() / 2, edit->height());
        // What the user sees: the edit as the run left it, as it is with its
        // start in view, and as it is with its end in view.
        const QImage left = edit->grab().toImage();
        edit->end(false);
        const QImage end = edit->grab().toImage();
        edit->home(false);
        const QImage start = edit->grab().toImage();
        EXPECT_EQ(left, start) << edit->text().toStdString();
        if (end != start) ++wider;  // a text wider than its edit: the start matters
    }
    EXPECT_GT(wider, 0) << "no text wider than its edit: the check would prove nothing";
}

TEST(ReferenceWindows, TrendWindowShowsActualTrendAndDeviationEachInItsColumn) {
    std::vector<Answer> years{"2005", "2016"};
    for (const char* v : {"412,3", "398,7", "405,1", "389,4", "377,9", "381,2", "366,0", "359,8",
                          "362,5", "348,1", "341,7", "335,2"})
        years.push_back(v);
    std::vector<Answer> longer{"1990", "2020"};
    for (int i = 0; i < 31; ++i) longer.push_back(std::to_string(50 + (i * 37) % 11) + ",5");
    olv::TrendWindow window{test::WindowPrompt()};
    ExpectWindowHoldsTheReference(window, kTrend, {years, longer}, ",", olvref::TrendRun);
}

}  // namespace
}  // namespace olv
