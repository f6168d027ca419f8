/*
 * Checks the texts made from sample moments: the 13-line listing and the conclusion on normality.
 * Samples go through the phase 1 accumulator, while the not-a-number case feeds hand-made sums to
 * the phase 2 computation; both results then reach the same two writers, whose lines are collected
 * and compared as exact strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analyses/MomentTexts.h"
#include "core/Conversions.h"
#include "core/Exception.h"
#include "stats/SampleMoments.h"
#include "tests/support/Recorders.h"

namespace olv {
namespace {

constexpr const char* kDeparts = "Закон распределения чисел можно отличным от нормального";
constexpr const char* kNormal = "Закон распределения чисел можно считать нормальным";

SampleMoments Moments(const std::vector<float>& values) {
    SampleMomentsPhase1 phase1;
    for (float x : values) phase1.Add(x);
    return phase1.Finish();
}

std::vector<std::string> Listing(const SampleMoments& m) {
    std::vector<std::string> lines;
    ListSampleMoments(m, [&](const std::string& line) { lines.push_back(line); });
    return lines;
}

// If the conclusion raises, the lines collected here are lost with the call, so the not-a-number
// test calls the writer itself.
std::vector<std::string> Verdict(const SampleMoments& m) {
    std::vector<std::string> lines;
    WriteNormalityConclusion(m, [&](const std::string& line) { lines.push_back(line); });
    return lines;
}

class MomentTextsTest : public ::testing::Test {
protected:
    // The expected texts contain decimal points, and an earlier test may have left another
    // separator set.
    void SetUp() override { SetDecimalSeparator("."); }
};

// The 13 listing lines in their order, with their names, for 1, 2, 3, 4.
TEST_F(MomentTextsTest, ListingOfOneTwoThreeFour) {
    EXPECT_EQ(
        Listing(Moments({1, 2, 3, 4})),
        (std::vector<std::string>{"m1=2.5", "m2=7.5", "m3=25", "m4=88.5", "M2=1.25", "M3=0",
                                  "M4=2.5625", "D=1.25", "D0=1.66666662693024", "A=0", "E=-1.36",
                                  "U3=0.717137165600636", "U4=0.581914373962646"}));
}

// The conclusion's lines: departing, normal, and normal twice when A = 0 and
// E = 0.
TEST_F(MomentTextsTest, ConclusionLines) {
    // For 1, 2, 3, 10, A is about 1.02, above half of U3 (0.36). The milder sample has A about
    // 0.28 against 0.34, and E near -0.01. In the last, M2 = 3 and M4 = 27, so E = 27/9 - 3 = 0
    // exactly.
    const struct {
        const char* name;
        std::vector<float> values;
        std::vector<std::string> lines;
    } cases[] = {
        {"skewed right", {1, 2, 3, 10}, {kDeparts}},
        {"mild right skew", {1, 2, 3, 3, 3, 3, 5}, {kNormal}},
        {"A and E exactly zero", {-3, 0, 0, 0, 0, 3}, {kNormal, kNormal}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Verdict(Moments(c.values)), c.lines);
    }
}

// A negative spread from the regression's sums: A is not a number, the
// listing shows it and the conclusion raises before any line.
TEST_F(MomentTextsTest, NotANumberSkewness) {
    test::NoticeRecorder notices;
    // With a count of 2 the means are 1 and 0.5, so M2 = 0.5 - 1*1 = -0.5, which no real sample
    // can give.
    PowerSums sums;
    sums.S1 = 2;
    sums.S2 = 1;
    sums.R1 = 2;
    sums.R2 = 1;
    const SampleMoments m = ComputeSampleMomentsPhase2(sums, 2);
    const std::vector<std::string> listing = Listing(m);
    // Stops the test here if lines are missing, as the fixed indexes below would then read past
    // the end.
    ASSERT_EQ(listing.size(), 13u);
    EXPECT_EQ(listing[4], "M2=-0.5");
    EXPECT_EQ(listing[8], "D0=-1");
    EXPECT_EQ(listing[9], "A=NAN");

    std::vector<std::string> lines;
    try {
        WriteNormalityConclusion(m, [&](const std::string& line) { lines.push_back(line); });
        FAIL() << "a not-a-number A was compared";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Invalid floating point operation");
    }
    EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace olv
