#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "analyses/ValueEntry.h"
#include "core/Conversions.h"
#include "core/Exception.h"
#include "core/Prompt.h"
#include "tests/support/ScriptedPrompt.h"

namespace olv {
namespace {

using test::ScriptedPrompt;

constexpr const char* kCaption = "введите очередное значение";
constexpr const char* kPromptText = "введите STOP чтобы закончить ввод";

class SampleEntry : public ::testing::Test {
protected:
    void SetUp() override { SetDecimalSeparator("."); }

    // The message of the error that ended entry, or "" when it ended normally.
    static std::string EntryError(Prompt& prompt, SampleBuffer& buffer) {
        try {
            EnterValuesUntilStop(prompt, kCaption, buffer);
        } catch (const Exception& e) {
            return e.Message();
        }
        return "";
    }
};

TEST_F(SampleEntry, StopAtOnceGivesAnEmptySample) {
    ScriptedPrompt prompt({"STOP"});
    SampleBuffer buffer;
    EXPECT_EQ(EnterValuesUntilStop(prompt, kCaption, buffer), 0);
    ASSERT_EQ(prompt.Calls().size(), 1u);
    EXPECT_EQ(prompt.Calls()[0].caption, kCaption);
    EXPECT_EQ(prompt.Calls()[0].prompt, kPromptText);
    EXPECT_EQ(prompt.Calls()[0].defaultText, "1");
}

TEST_F(SampleEntry, ValuesAreStoredFromSlotOneAndTheLastPromptOffersNPlusOne) {
    ScriptedPrompt prompt({"2.5", "-7", "1E3", "STOP"});
    SampleBuffer buffer;
    buffer.value[4] = 99;  // whatever the caller held before, the sample starts empty
    ASSERT_EQ(EnterValuesUntilStop(prompt, kCaption, buffer), 3);
    EXPECT_EQ(buffer.value[0], 0.0f);
    EXPECT_EQ(buffer.value[1], 2.5f);
    EXPECT_EQ(buffer.value[2], -7.0f);
    EXPECT_EQ(buffer.value[3], 1000.0f);
    EXPECT_EQ(buffer.value[4], 0.0f);
    ASSERT_EQ(prompt.Calls().size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(prompt.Calls()[k].caption, kCaption);
        EXPECT_EQ(prompt.Calls()[k].prompt, kPromptText);
        EXPECT_EQ(prompt.Calls()[k].defaultText, std::to_string(k + 1));
    }
}

TEST_F(SampleEntry, CancelEntersTheIndex) {
    ScriptedPrompt prompt(
        {ScriptedPrompt::Cancel, ScriptedPrompt::Cancel, ScriptedPrompt::Cancel, "STOP"});
    SampleBuffer buffer;
    ASSERT_EQ(EnterValuesUntilStop(prompt, kCaption, buffer), 3);
    EXPECT_EQ(buffer.value[1], 1.0f);
    EXPECT_EQ(buffer.value[2], 2.0f);
    EXPECT_EQ(buffer.value[3], 3.0f);
}

TEST_F(SampleEntry, TheFullSampleEndsEntryWithoutAStopWord) {
    ScriptedPrompt prompt(std::vector<ScriptedPrompt::Answer>(499, ScriptedPrompt::Cancel));
    SampleBuffer buffer;
    ASSERT_EQ(EnterValuesUntilStop(prompt, kCaption, buffer), 499);
    EXPECT_EQ(prompt.Calls().size(), 499u);  // a 500th prompt would also fail as unscripted
    EXPECT_EQ(prompt.Calls().back().defaultText, "499");
    EXPECT_EQ(buffer.value[1], 1.0f);
    EXPECT_EQ(buffer.value[499], 499.0f);
}

TEST_F(SampleEntry, ValuesAreRoundedToSingle) {
    ScriptedPrompt prompt({"0.1", "1e-50", "16777217", "STOP"});
    SampleBuffer buffer;
    ASSERT_EQ(EnterValuesUntilStop(prompt, kCaption, buffer), 3);
    EXPECT_EQ(buffer.value[1], 0.1f);
    EXPECT_EQ(NumberToText(buffer.value[1]), "0.100000001490116");
    EXPECT_EQ(buffer.value[2], 0.0f);  // below the single range: zero, no error
    EXPECT_EQ(buffer.value[3], 16777216.0f);
}

// Only the exact upper-case word stops; everything else goes to the conversion,
// and a rejected text or an unstorable number ends entry at that prompt.
TEST_F(SampleEntry, TextsThatAreNeitherStopNorANumberEndEntry) {
    const struct {
        std::vector<ScriptedPrompt::Answer> answers;
        std::string error;
    } cases[] = {
        {{"stop"}, "'stop' is not a valid floating point value"},
        {{"Stop"}, "'Stop' is not a valid floating point value"},
        {{"1", " STOP"}, "' STOP' is not a valid floating point value"},
        {{"1", "2", "STOP "}, "'STOP ' is not a valid floating point value"},
        {{""}, "'' is not a valid floating point value"},
        {{"1,5"}, "'1,5' is not a valid floating point value"},
        {{"1", "1e39"}, "Floating point overflow"},
        {{"-3.5e38"}, "Floating point overflow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        ScriptedPrompt prompt(c.answers);
        SampleBuffer buffer;
        EXPECT_EQ(EntryError(prompt, buffer), c.error);
        EXPECT_EQ(prompt.Calls().size(), c.answers.size());  // no prompt after the failing one
    }
}

// The regression window's step: run for each stored value, after its prompt
// and before the next one, never for the stop word.
TEST_F(SampleEntry, TheStepRunsAfterEachStoredValue) {
    ScriptedPrompt prompt({"10", "20", "30", "STOP"});
    SampleBuffer buffer;
    std::vector<std::pair<std::int32_t, std::size_t>> steps;  // index, prompts shown so far
    std::vector<float> storedAtStep;
    const std::int32_t n = EnterValuesUntilStop(prompt, kCaption, buffer, [&](std::int32_t i) {
        steps.emplace_back(i, prompt.Calls().size());
        storedAtStep.push_back(buffer.value[static_cast<std::size_t>(i)]);
    });
    EXPECT_EQ(n, 3);
    const std::vector<std::pair<std::int32_t, std::size_t>> expectedSteps = {
        {1, 1}, {2, 2}, {3, 3}};
    EXPECT_EQ(steps, expectedSteps);
    EXPECT_EQ(storedAtStep, (std::vector<float>{10, 20, 30}));
}

TEST_F(SampleEntry, TheStepRunsForTheLastValueOfAFullSample) {
    ScriptedPrompt prompt(std::vector<ScriptedPrompt::Answer>(499, ScriptedPrompt::Cancel));
    SampleBuffer buffer;
    std::vector<std::int32_t> indexes;
    EnterValuesUntilStop(prompt, kCaption, buffer, [&](std::int32_t i) { indexes.push_back(i); });
    ASSERT_EQ(indexes.size(), 499u);
    EXPECT_EQ(indexes.front(), 1);
    EXPECT_EQ(indexes.back(), 499);
}

// Pasted answers answer the questions as typed ones would; what is left when
// entry ends, after the stop word or a full sample, is dropped; when they run
// out, the responder takes over.
TEST_F(SampleEntry, PastedAnswersLeftWhenEntryEndsAreDropped) {
    {
        ScriptedPrompt prompt({});
        prompt.Paste({"1", "2", "STOP", "4", "5"});
        SampleBuffer buffer;
        EXPECT_EQ(EnterValuesUntilStop(prompt, kCaption, buffer), 2);
        EXPECT_EQ(buffer.value[2], 2.0f);
        EXPECT_EQ(prompt.Target().Pending(), 0u);
        EXPECT_EQ(prompt.Calls().size(), 1u);
    }
    {
        ScriptedPrompt prompt({});
        prompt.Paste(std::vector<std::string>(505, "7"));
        SampleBuffer buffer;
        EXPECT_EQ(EnterValuesUntilStop(prompt, kCaption, buffer), 499);
        EXPECT_EQ(prompt.Target().Pending(), 0u);
    }
    {
        ScriptedPrompt prompt({});
        prompt.Paste({"1", "2"});
        prompt.Add({"3", "STOP"});
        SampleBuffer buffer;
        EXPECT_EQ(EnterValuesUntilStop(prompt, kCaption, buffer), 3);
        ASSERT_EQ(prompt.Calls().size(), 3u);
        EXPECT_EQ(prompt.Calls()[1].defaultText, "3");
    }
    {
        // An error leaving the entry drops the list before it reaches any handler.
        ScriptedPrompt prompt({});
        prompt.Paste({"1", "x", "3", "4"});
        SampleBuffer buffer;
        std::size_t pendingAtError = 99;
        try {
            EnterValuesUntilStop(prompt, kCaption, buffer);
        } catch (const Exception&) {
            pendingAtError = prompt.Target().Pending();
        }
        EXPECT_EQ(pendingAtError, 0u);
    }
}

// Each question tells the prompt what the entry can still take.
TEST_F(SampleEntry, EachQuestionSaysWhatTheEntryCanStillTake) {
    std::vector<PromptCapacity> seen;
    Prompt prompt([&](const PromptQuestion& q) {
        seen.push_back(q.capacity);
        return PromptReply{seen.size() == 3 ? std::string("STOP") : q.defaultText, {}};
    });
    SampleBuffer buffer;
    EnterValuesUntilStop(prompt, kCaption, buffer);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].answers, 499u);
    EXPECT_EQ(seen[2].answers, 497u);
    EXPECT_TRUE(seen[0].stopWord);

    seen.clear();
    EnterPairedSample(prompt);  // X1, Y1, then STOP at X2
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].answers, 998u);
    EXPECT_EQ(seen[0].stride, 2u);
    EXPECT_EQ(seen[1].answers, 997u);
    EXPECT_EQ(seen[1].place, 1u);
    EXPECT_EQ(seen[2].answers, 996u);
}

TEST_F(SampleEntry, PairedEntryTakesPastedAnswersAsXThenY) {
    ScriptedPrompt prompt({});
    prompt.Paste({"1", "10", "2", "20", "3", "30", "STOP", "99"});
    const PairedSample sample = EnterPairedSample(prompt);
    EXPECT_EQ(sample.n, 3);
    EXPECT_EQ(sample.x.value[3], 3.0f);
    EXPECT_EQ(sample.y.value[1], 10.0f);
    EXPECT_EQ(sample.y.value[3], 30.0f);
    EXPECT_EQ(prompt.Target().Pending(), 0u);
}

}  // namespace
}  // namespace olv
