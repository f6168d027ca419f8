#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/Conversions.h"
#include "core/Exception.h"
#include "stats/SampleMoments.h"
#include "tests/support/Recorders.h"

namespace olv {
namespace {

SampleMoments Moments(const std::vector<float>& values) {
    SampleMomentsPhase1 phase1;
    for (float x : values) phase1.Add(x);
    return phase1.Finish();
}

// The 13 statistics by name, each as its shortest exact decimal text: the
// fields are compared with the digits worked out for them.
std::vector<std::string> Listing(const SampleMoments& m) {
    const std::pair<const char*, long double> fields[] = {
        {"m1=", m.m1}, {"m2=", m.m2}, {"m3=", m.m3}, {"m4=", m.m4}, {"M2=", m.M2},
        {"M3=", m.M3}, {"M4=", m.M4}, {"D=", m.D},   {"D0=", m.D0}, {"A=", m.A},
        {"E=", m.E},   {"U3=", m.U3}, {"U4=", m.U4},
    };
    std::vector<std::string> lines;
    for (const auto& [name, value] : fields) lines.push_back(name + NumberToText(value));
    return lines;
}

// The verdict on normality: whether the law departs, and whether A = 0 and
// E = 0 confirm the normal law once more.
enum class Verdict { Departs, Normal, NormalTwice };
Verdict VerdictOf(const SampleMoments& m) {
    const Normality n = JudgeNormality(m);
    EXPECT_FALSE(n.departs && n.symmetricAndMesokurtic);
    if (n.departs) return Verdict::Departs;
    return n.symmetricAndMesokurtic ? Verdict::NormalTwice : Verdict::Normal;
}

// The message of the error that ended the computation, or "" when none did.
std::string ComputationError(const std::vector<float>& values) {
    try {
        Moments(values);
    } catch (const Exception& e) {
        return e.Message();
    }
    return "";
}

class SampleMomentsTest : public ::testing::Test {
protected:
    void SetUp() override { SetDecimalSeparator("."); }
};

TEST_F(SampleMomentsTest, OneTwoThreeFour) {
    SampleMomentsPhase1 phase1;
    for (float x : {1.0f, 2.0f, 3.0f, 4.0f}) phase1.Add(x);

    // Raw power sums and the sums of the differences from the first value.
    const PowerSums& s = phase1.Sums();
    EXPECT_EQ((std::vector<float>{s.S1, s.S2, s.S3, s.S4}), (std::vector<float>{10, 30, 100, 354}));
    EXPECT_EQ((std::vector<float>{s.R1, s.R2, s.R3, s.R4}), (std::vector<float>{6, 14, 36, 98}));

    const SampleMoments m = phase1.Finish();
    EXPECT_EQ(m.N, 4);
    EXPECT_EQ(Listing(m), (std::vector<std::string>{
                              "m1=2.5", "m2=7.5", "m3=25", "m4=88.5", "M2=1.25", "M3=0",
                              "M4=2.5625", "D=1.25", "D0=1.66666662693024", "A=0", "E=-1.36",
                              "U3=0.717137165600636", "U4=0.581914373962646"}));
    EXPECT_EQ(m.MIN, 1.0f);
    EXPECT_EQ(m.MAX, 4.0f);
    EXPECT_EQ(NumberToText(StandardDeviation(m)), "1.11803398874989");
    // |E| = 1.36 >= 0.5 * U4: the magnitudes are compared.
    EXPECT_EQ(VerdictOf(m), Verdict::Departs);
}

// Samples whose listing lines and conclusion are known; `lines` lists only the
// listing lines the row checks.
struct KnownSample {
    const char* name;
    std::vector<float> values;
    std::vector<std::string> lines;
    Verdict verdict;
};

TEST_F(SampleMomentsTest, KnownSamples) {
    const KnownSample samples[] = {
        {"skewed right",
         {1, 2, 3, 10},
         {"m1=4", "M2=12.5", "M3=45", "M4=348.5", "D0=16.6666660308838", "A=1.01823377609253",
          "E=-0.7696"},
         Verdict::Departs},
        // The mirror image gets the same verdict: a left skew departs as well.
        {"skewed left",
         {1, 8, 9, 10},
         {"m1=7", "M2=12.5", "M3=-45", "M4=348.5", "A=-1.01823377609253", "E=-0.7696"},
         Verdict::Departs},
        {"A and E exactly zero", {-3, 0, 0, 0, 0, 3}, {"m1=0", "A=0", "E=0"}, Verdict::NormalTwice},
        {"mean not exact in single", {1, 9, 9, 9, 10}, {"m1=7.59999990463257"}, Verdict::Departs},
        // |A| < 0.5 * U3 and |E| < 0.5 * U4 with either sign of the skew.
        {"mild right skew", {1, 2, 3, 3, 3, 3, 5}, {"m1=2.85714292526245"}, Verdict::Normal},
        {"mild left skew", {1, 3, 3, 3, 3, 4, 5}, {"m1=3.14285707473755"}, Verdict::Normal},
        // For N = 2 and N = 3, U4 = 0, so W = 0 and every such sample departs.
        {"two values",
         {1, 2},
         {"M2=0.25", "E=-2", "U3=0.632455532033676", "U4=0"},
         Verdict::Departs},
        {"three values", {1, 2, 3}, {"U4=0"}, Verdict::Departs},
    };
    for (const KnownSample& sample : samples) {
        SCOPED_TRACE(sample.name);
        const SampleMoments m = Moments(sample.values);
        const std::vector<std::string> listing = Listing(m);
        for (const std::string& line : sample.lines) {
            const std::string prefix = line.substr(0, line.find('=') + 1);
            bool found = false;
            for (const std::string& listed : listing) {
                if (listed.rfind(prefix, 0) == 0) {
                    EXPECT_EQ(listed, line);
                    found = true;
                }
            }
            EXPECT_TRUE(found) << prefix;
        }
        EXPECT_EQ(VerdictOf(m), sample.verdict);
    }
}

TEST_F(SampleMomentsTest, MinAndMaxFollowTheValuesInAnyOrder) {
    const SampleMoments m = Moments({3, -1.5f, 7, 2, 7, -1.5f});
    EXPECT_EQ(m.MIN, -1.5f);
    EXPECT_EQ(m.MAX, 7.0f);
}

// Degenerate samples end the computation with the fault at its point.
TEST_F(SampleMomentsTest, DegenerateSamplesFail) {
    const struct {
        const char* name;
        std::vector<float> values;
        std::string error;
    } cases[] = {
        {"no values (m1 = 0/0)", {}, "Invalid floating point operation"},
        {"one value (D0 = 0/0)", {7}, "Invalid floating point operation"},
        {"one inexact value", {0.1f}, "Invalid floating point operation"},
        {"all equal (A = 0/0)", {5, 5, 5}, "Invalid floating point operation"},
        // Equal values without an exact binary form: the differences are exactly
        // zero, so M2 is zero, not a rounding error below it.
        {"all equal, inexact", {1.1f, 1.1f}, "Invalid floating point operation"},
        {"fourth power beyond single", {1, 5e9f}, "Floating point overflow"},
        // The raw fourth powers fit; the fourth power of the difference does not.
        {"difference beyond single", {-3e9f, 3e9f}, "Floating point overflow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ComputationError(c.values), c.error);
    }
}

TEST_F(SampleMomentsTest, OverflowArisesWhenTheValueIsAdded) {
    SampleMomentsPhase1 phase1;
    phase1.Add(-3e9f);
    try {
        phase1.Add(3e9f);
        FAIL() << "no overflow";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Floating point overflow");
    }
}

// Phase 2 on sums whose spread comes out negative, as the regression window
// may hand it: the power function reports its domain error, A is not a
// number and the verdict refuses to compare it.
TEST_F(SampleMomentsTest, NegativeSpreadGivesANotANumberSkewness) {
    test::NoticeRecorder notices;
    PowerSums sums;
    sums.S1 = 2;
    sums.S2 = 1;
    sums.R1 = 2;  // t1 = 1
    sums.R2 = 1;  // t2 = 0.5, so M2 = -0.5
    const SampleMoments m = ComputeSampleMomentsPhase2(sums, 2);
    EXPECT_EQ(notices.notices, (std::vector<std::string>{"pow: DOMAIN error"}));
    const std::vector<std::string> listing = Listing(m);
    ASSERT_EQ(listing.size(), 13u);
    EXPECT_EQ(listing[4], "M2=-0.5");
    EXPECT_EQ(listing[8], "D0=-1");
    EXPECT_EQ(listing[9], "A=NAN");

    EXPECT_TRUE(std::isnan(StandardDeviation(m)));
    EXPECT_EQ(notices.notices.back(), "sqrt: DOMAIN error");

    try {
        JudgeNormality(m);
        FAIL() << "a not-a-number A was compared";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Invalid floating point operation");
    }
}

// Samples of the kind met in clinical work, whose mean is large against their
// spread, against a two-pass computation in double precision.
struct RealisticSample {
    const char* name;
    double mean;
    double spread;
    int count;
    double scale;  // values are recorded to 1/scale
};

std::vector<float> Realistic(const RealisticSample& r) {
    std::mt19937 generator(20260611u);
    std::vector<float> values;
    for (int i = 0; i < r.count; ++i) {
        double z = -6;  // a sum of twelve uniform numbers: nearly normal
        for (int k = 0; k < 12; ++k) z += generator() / 4294967296.0;
        values.push_back(
            static_cast<float>(std::round((r.mean + r.spread * z) * r.scale) / r.scale));
    }
    return values;
}

TEST_F(SampleMomentsTest, AgreesWithTwoPassDoubleOnRealisticSamples) {
    const RealisticSample samples[] = {
        {"body temperature", 36.6, 0.3, 499, 100},
        {"body temperature, short series", 36.6, 0.3, 30, 100},
        {"blood pH", 7.4, 0.004, 200, 10000},
        {"adult height", 170, 8, 300, 10},
    };
    for (const RealisticSample& sample : samples) {
        SCOPED_TRACE(sample.name);
        const std::vector<float> values = Realistic(sample);

        double mean = 0;
        for (float x : values) mean += x;
        mean /= static_cast<double>(values.size());
        double c2 = 0, c3 = 0, c4 = 0;
        for (float x : values) {
            const double d = x - mean;
            c2 += d * d;
            c3 += d * d * d;
            c4 += d * d * d * d;
        }
        const double n = static_cast<double>(values.size());
        c2 /= n;
        c3 /= n;
        c4 /= n;
        const double sd = std::sqrt(c2);
        const double skewness = c3 / std::pow(c2, 1.5);
        const double excess = c4 / (c2 * c2) - 3;

        const SampleMoments m = Moments(values);
        EXPECT_NEAR(StandardDeviation(m), sd, 5e-6 * sd);
        EXPECT_NEAR(m.A, skewness, 5e-4);
        EXPECT_NEAR(m.E, excess, 5e-4);
        EXPECT_GT(m.M4, 0.0f);
        EXPECT_NEAR(m.m1, mean, 1e-6 * mean);
    }
}

}  // namespace
}  // namespace olv
