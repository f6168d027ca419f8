#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "analyses/RegressionAnalysis.h"
#include "core/Exception.h"
#include "core/Notices.h"

namespace olv {
namespace {

const char* const kRule = "--------------------";

struct Point {
    double value;
    std::string label;
    Colour colour;
};

// What one stage wrote: the memo lines, the points of each curve, the math
// notices (with the number of lines written when each was shown) and the
// fault that ended it, if any.
struct FormulaRun {
    std::vector<std::string> lines;
    std::array<std::vector<Point>, kFormulaCount> curves;
    std::vector<std::string> notices;
    std::string fault;
};

FormulaRun RunFormulas(const std::vector<float>& x, const std::vector<float>& y) {
    PairedSample sample;
    sample.n = static_cast<std::int32_t>(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        // The sample counts its pairs from 1, so element i of the vectors goes to slot i + 1.
        sample.x.value[i + 1] = x[i];
        sample.y.value[i + 1] = y[i];
    }
    FormulaRun run;
    // The line count taken at the moment of the notice tells which formula raised it: 15 lines
    // means three blocks were complete and the fourth had written nothing yet.
    SetMathNoticeHandler([&run](const std::string& text) {
        run.notices.push_back(text + " after " + std::to_string(run.lines.size()) + " lines");
    });
    FormulaCurves curves;
    // Each callback copies k, so it keeps its own curve index after the loop moves on, while run
    // is shared by reference.
    for (std::size_t k = 0; k < kFormulaCount; ++k)
        curves[k] = [&run, k](double value, const std::string& label, Colour colour) {
            run.curves[k].push_back({value, label, colour});
        };
    // The whole run after its entry; the five lines of the straight line come
    // first in the fits memo, and what follows is the formulas' stage.
    RegressionOutput out;
    const auto none = [](double, const std::string&, Colour) {};
    out.xMoments = out.yMoments = [](const std::string&) {};
    out.data = out.dataLine = out.lineCurve = none;
    int linear = 5;
    // The countdown swallows five lines, so the sixth line written becomes lines[0]. Every index
    // in the tests depends on that count.
    out.fits = [&run, &linear](const std::string& line) {
        if (linear > 0)
            --linear;
        else
            run.lines.push_back(line);
    };
    out.curves = curves;
    // Catching the fault here keeps the lines and points written before it, which the failure
    // cases count.
    try {
        RunRegression(sample, out);
    } catch (const Exception& e) {
        run.fault = e.Message();
    }
    // The handler refers to the local run, so it has to be removed before the function returns.
    SetMathNoticeHandler(nullptr);
    return run;
}

// Indexed by Formula. The second and fifth curves are both blue, so the colour alone does not tell
// them apart.
const Colour kCurveColours[kFormulaCount] = {clYellow, clBlue, clWhite, clGray, clBlue};

struct BlockCase {
    const char* name;
    std::vector<float> x, y;
    Formula formula;
    std::vector<std::string> block;
    std::vector<float> curve;
    std::vector<std::string> labels;
};

const BlockCase kBlockCases[] = {
    {"1/(ax+b) on y = 5, 3, 2",
     {1, 2, 4},
     {5, 3, 2},
     kFormulaReciprocal,
     {"r=0.992064595222473", "a=0.0976190641522408", "b=0.116666615009308", " зависимость 1/(ax+b)",
      kRule},
     {4.66666746139526f, 3.2061071395874f, 1.97183096408844f},
     {"1", "2", "4"}},
    {"b+a/x on y = 5, 3, 2",
     {1, 2, 4},
     {5, 3, 2},
     kFormulaHyperbola,
     {"r=1", "a=4", "b=1", " зависимость b+a/x", kRule},
     {5, 3, 2},
     {"1", "2", "4"}},
    {"x/(ax+b)",
     {1, 3, 7},
     {0.5f, 0.75f, 0.875f},
     kFormulaRational,
     {"r=1", "a=1", "b=1", " зависимость x/(ax+b)", kRule},
     {0.5f, 0.75f, 0.875f},
     {"1", "3", "7"}},
    {"b*a^x",
     {1, 2, 3, 4},
     {10, 100, 1000, 10000},
     kFormulaPower,
     {"r=1", "a=10", "b=1", " зависимость b*aEx", kRule},
     {10, 100, 1000, 10000},
     {"1", "2", "3", "4"}},
    {"1/(ax+b) with a zero x",
     {0, 1, 3},
     {1, 0.5f, 0.25f},
     kFormulaReciprocal,
     {"r=1", "a=1", "b=1", " зависимость 1/(ax+b)", kRule},
     {1, 0.5f, 0.25f},
     {"0", "1", "3"}},
};

TEST(EmpiricalFormulas, BlockAndCurveOfEachFormula) {
    for (const BlockCase& c : kBlockCases) {
        SCOPED_TRACE(c.name);
        const FormulaRun run = RunFormulas(c.x, c.y);
        const std::size_t first = 5 * c.formula;
        // At least, not exactly: the case with a zero x faults in the second formula, after the
        // five lines checked here.
        ASSERT_GE(run.lines.size(), first + 5);
        const auto block = run.lines.begin() + static_cast<std::ptrdiff_t>(first);
        EXPECT_EQ(std::vector<std::string>(block, block + 5), c.block);
        const std::vector<Point>& points = run.curves[c.formula];
        ASSERT_EQ(points.size(), c.curve.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            SCOPED_TRACE(i);
            // The expected single is widened to double, so this passes only if the plotted value
            // is exactly that single.
            EXPECT_EQ(points[i].value, c.curve[i]);
            EXPECT_EQ(points[i].label, c.labels[i]);
            EXPECT_EQ(points[i].colour, kCurveColours[c.formula]);
        }
    }
}

TEST(EmpiricalFormulas, FiveBlocksInOrderWithOnePointPerPairEach) {
    const FormulaRun run = RunFormulas({1, 2, 4}, {5, 3, 2});
    EXPECT_EQ(run.fault, "");
    ASSERT_EQ(run.lines.size(), 25u);
    const char* const names[] = {" зависимость 1/(ax+b)", " зависимость b+a/x",
                                 " зависимость x/(ax+b)", " зависимость b*aEx",
                                 " зависимость b*eEax"};
    for (std::size_t k = 0; k < kFormulaCount; ++k) {
        SCOPED_TRACE(names[k]);
        EXPECT_EQ(run.lines[5 * k].rfind("r=", 0), 0u);
        EXPECT_EQ(run.lines[5 * k + 1].rfind("a=", 0), 0u);
        EXPECT_EQ(run.lines[5 * k + 2].rfind("b=", 0), 0u);
        EXPECT_EQ(run.lines[5 * k + 3], names[k]);
        EXPECT_EQ(run.lines[5 * k + 4], kRule);
        EXPECT_EQ(run.curves[k].size(), 3u);
    }
}

// Skips the two characters of "r=", "a=" or "b=" before reading the number.
double Coefficient(const std::string& line) { return std::stod(line.substr(2)); }

TEST(EmpiricalFormulas, ExponentialRecoversItsCoefficients) {
    std::vector<float> x, y;
    for (int i = 1; i <= 5; ++i) {
        x.push_back(static_cast<float>(i));
        // Narrowing y to single disturbs the exact exponential slightly, hence tolerances of a few
        // single roundings below.
        y.push_back(static_cast<float>(2.5 * std::exp(0.5 * i)));
    }
    const FormulaRun run = RunFormulas(x, y);
    ASSERT_EQ(run.lines.size(), 25u);
    EXPECT_NEAR(Coefficient(run.lines[20]), 1, 2.4e-7);
    EXPECT_NEAR(Coefficient(run.lines[21]), 0.5, 0.5 * 1e-6);
    EXPECT_NEAR(Coefficient(run.lines[22]), 2.5, 2.5 * 1e-6);
}

// On calendar years the back-transformed b of both exponential formulas is
// below the single range and shows as 0; their curves still follow the data.
TEST(EmpiricalFormulas, ExponentialCurvesFollowDataOverCalendarYears) {
    std::vector<float> x, y;
    for (int i = 0; i <= 20; ++i) {
        x.push_back(static_cast<float>(2000 + i));
        y.push_back(static_cast<float>(100 * std::pow(1.08, i)));
    }
    const FormulaRun run = RunFormulas(x, y);
    ASSERT_EQ(run.lines.size(), 25u);
    // Here b is about 100 * 1.08^-2000, near 1e-65, while the smallest positive single is about
    // 1e-45. A curve computed from the displayed b would be zero everywhere.
    EXPECT_EQ(run.lines[17], "b=0");
    EXPECT_EQ(run.lines[22], "b=0");
    for (Formula k : {kFormulaPower, kFormulaExponential}) {
        SCOPED_TRACE(k);
        ASSERT_EQ(run.curves[k].size(), y.size());
        for (std::size_t i = 0; i < y.size(); ++i)
            EXPECT_NEAR(run.curves[k][i].value, y[i], 1e-5 * y[i]) << "at " << x[i];
    }
}

struct FailureCase {
    const char* name;
    std::vector<float> x, y;
    std::string fault;
    std::size_t lines;
    std::array<std::size_t, kFormulaCount> points;
    std::vector<std::string> notices;
};

// Two cases rest on arithmetic. For y = -6, -6, 3 the reciprocals give a = 0.25 and b = -0.5, so
// the denominator at x = 2 is 0 and one point stands. For y = 1, 1e4, 1e8 at steps of 0.1 the
// slope of log10 y is 40, and 10^40 exceeds the largest single, about 3.4e38; the 16 lines are
// three blocks plus the r= line.
const FailureCase kFailureCases[] = {
    {"a zero y ends before the first line",
     {1, 2, 3},
     {1, 0, 2},
     "Floating point division by zero",
     0,
     {0, 0, 0, 0, 0},
     {}},
    {"a zero x ends after formula 1",
     {0, 1, 3},
     {1, 0.5f, 0.25f},
     "Floating point division by zero",
     5,
     {3, 0, 0, 0, 0},
     {}},
    {"a zero curve denominator ends before that point",
     {1, 2, 3},
     {-6, -6, 3},
     "Floating point division by zero",
     5,
     {1, 0, 0, 0, 0},
     {}},
    {"a negative y: one notice per logarithm formula",
     {1, 2, 3},
     {1, -2, 3},
     "",
     25,
     {3, 3, 3, 3, 3},
     {"log10: DOMAIN error after 15 lines", "log: DOMAIN error after 20 lines"}},
    {"10^a beyond the single range, after its r= line",
     {1, 1.1f, 1.2f},
     {1, 1e4f, 1e8f},
     "Floating point overflow",
     16,
     {3, 3, 3, 0, 0},
     {}},
};

TEST(EmpiricalFormulas, FaultsEndTheStageWhereTheyArise) {
    for (const FailureCase& c : kFailureCases) {
        SCOPED_TRACE(c.name);
        const FormulaRun run = RunFormulas(c.x, c.y);
        EXPECT_EQ(run.fault, c.fault);
        EXPECT_EQ(run.lines.size(), c.lines);
        for (std::size_t k = 0; k < kFormulaCount; ++k)
            EXPECT_EQ(run.curves[k].size(), c.points[k]) << "curve " << k;
        EXPECT_EQ(run.notices, c.notices);
    }
}

}  // namespace
}  // namespace olv
