// The basic statistics run without a window: what it writes, in which order,
// into which field, and where an error cuts it short.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "analyses/BasicStatisticsAnalysis.h"
#include "core/Exception.h"
#include "tests/support/ScriptedPrompt.h"

namespace olv {
namespace {

using test::ScriptedPrompt;

// Every write of a run, in order: the field or series written and the text
// (a point as "value@label").
using Writes = std::vector<std::pair<std::string, std::string>>;

BasicStatisticsOutput Recording(Writes& writes) {
    auto text = [&writes](const char* name) {
        return [&writes, name](const std::string& t) { writes.emplace_back(name, t); };
    };
    auto point = [&writes](const char* name) {
        return [&writes, name](double v, const std::string& label, Colour c) {
            EXPECT_EQ(clRed, c) << name;
            std::string value = std::to_string(v);
            value.erase(value.find_last_not_of('0') + 1);
            if (value.back() == '.') value.pop_back();
            writes.emplace_back(name, value + "@" + label);
        };
    };
    BasicStatisticsOutput out;
    out.values = point("Series1");
    out.m1 = text("m1");
    out.m2 = text("m2");
    out.m3 = text("m3");
    out.m4 = text("m4");
    out.M2 = text("M2");
    out.M3 = text("M3");
    out.M4 = text("M4");
    out.mean = text("mean");
    out.N = text("N");
    out.D = text("D");
    out.standardDeviation = text("StdDev");
    out.D0 = text("D0");
    out.A = text("A");
    out.E = text("E");
    out.U3 = text("U3");
    out.U4 = text("U4");
    out.MIN = text("MIN");
    out.MAX = text("MAX");
    out.conclusions = text("Memo1");
    out.deviationBars = point("Series2");
    out.deviationLine = point("Series3");
    return out;
}

// The worked example 1, 2, 3, 4, with its values as the window must show them.
TEST(BasicStatisticsRun, WritesEveryFieldInItsOrderWithItsValue) {
    ScriptedPrompt prompt({"1", "2", "3", "4", "STOP"});
    Writes writes;
    RunBasicStatistics(prompt, Recording(writes));
    const Writes expected = {
        {"Series1", "1@1"},
        {"Series1", "2@2"},
        {"Series1", "3@3"},
        {"Series1", "4@4"},
        {"A", "0"},
        {"E", "-1.36"},
        {"m2", "7.5"},
        {"D0", "1.66666662693024"},
        {"U3", "0.717137165600636"},
        {"U4", "0.581914373962646"},
        {"m3", "25"},
        {"m4", "88.5"},
        {"m1", "2.5"},
        {"StdDev", "1.11803398874989"},
        {"M2", "1.25"},
        {"D", "1.25"},
        {"M3", "0"},
        {"N", "4"},
        {"M4", "2.5625"},
        {"mean", "2.5"},
        {"MIN", "1"},
        {"MAX", "4"},
        // |E| = 1.36 is at least 0.5*U4 = 0.29.
        {"Memo1", "Закон распределения чисел можно отличным от нормального"},
        {"Series2", "-1.5@1"},
        {"Series3", "-1.5@1"},
        {"Series2", "-0.5@2"},
        {"Series3", "-0.5@2"},
        {"Series2", "0.5@3"},
        {"Series3", "0.5@3"},
        {"Series2", "1.5@4"},
        {"Series3", "1.5@4"},
    };
    EXPECT_EQ(expected, writes);
}

// Errors end the run where they arise, after what was already written.
TEST(BasicStatisticsRun, AnErrorEndsTheRunAfterWhatWasWritten) {
    const struct {
        std::vector<ScriptedPrompt::Answer> answers;
        const char* error;
        Writes written;
    } cases[] = {
        {{"1", "x"}, "'x' is not a valid floating point value", {}},
        {{"STOP"}, "Invalid floating point operation", {}},
        {{"7", "STOP"}, "Invalid floating point operation", {{"Series1", "7@1"}}},
        {{"2", "2", "STOP"},
         "Invalid floating point operation",
         {{"Series1", "2@1"}, {"Series1", "2@2"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        ScriptedPrompt prompt(c.answers);
        Writes writes;
        try {
            RunBasicStatistics(prompt, Recording(writes));
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(c.error, e.Message());
        }
        EXPECT_EQ(c.written, writes);
    }
}

}  // namespace
}  // namespace olv
