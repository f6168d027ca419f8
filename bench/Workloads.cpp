#include "bench/Workloads.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "analyses/MomentTexts.h"
#include "analyses/RegressionAnalysis.h"
#include "analyses/TrendAnalysis.h"
#include "analyses/ValueEntry.h"
#include "core/Conversions.h"
#include "core/FloatFaults.h"
#include "core/Prompt.h"

namespace bench {
namespace {

constexpr int kTrendFirstYear = 1990;
constexpr int kTrendLastYear = 2020;  // 31 years

// Locale-independent fixed notation: the answers are written before the
// application object sets the process locale, and read with "." as separator.
std::string Fixed(double value, int decimals) {
    char text[64];
    const auto end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return std::string(text, end.ptr);
}

// A fixed sequence of pseudo-random numbers in [0, 1).
class Noise {
public:
    double Next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top 53 bits fill a double's precision exactly; the largest result is 1 - 2^-53, so 1
        // is never reached.
        return static_cast<double>(state_ >> 11) * 0x1.0p-53;
    }

private:
    std::uint64_t state_ = 20261218;
};

}  // namespace

const char* Name(Analysis analysis) {
    switch (analysis) {
        case Analysis::Trend: return "trend";
        case Analysis::Basic: return "basic";
        case Analysis::Regression: return "regression";
    }
    return "";
}

const char* Title(Analysis analysis) {
    switch (analysis) {
        case Analysis::Trend: return "trend, 31 years";
        case Analysis::Basic: return "basic statistics, 499 values";
        case Analysis::Regression: return "regression, 499 pairs";
    }
    return "";
}

bool ParseAnalysis(const std::string& name, Analysis& analysis) {
    for (Analysis a : kAnalyses)
        if (name == Name(a)) {
            analysis = a;
            return true;
        }
    return false;
}

std::vector<std::string> Answers(Analysis analysis) {
    Noise noise;
    std::vector<std::string> answers;
    switch (analysis) {
        case Analysis::Trend:
            // The two years come first, then one value per year: the first lies around 122.5, the
            // 31st around 197.5, each within 7.
            answers = {std::to_string(kTrendFirstYear), std::to_string(kTrendLastYear)};
            for (int i = 1; i <= kTrendLastYear - kTrendFirstYear + 1; ++i)
                answers.push_back(Fixed(120 + 2.5 * i + 14 * (noise.Next() - 0.5), 1));
            break;
        case Analysis::Basic:
            for (int i = 1; i <= olv::kSampleCapacity; ++i) {
                // Four numbers add up to between 0 and 4 and gather around 2, so the values lie
                // between 30 and 70 and gather around 50.
                const double sum = noise.Next() + noise.Next() + noise.Next() + noise.Next();
                answers.push_back(Fixed(50 + 10 * (sum - 2), 2));
            }
            break;
        case Analysis::Regression:
            for (int i = 1; i <= olv::kSampleCapacity; ++i) {
                // X runs in steps of 0.25 from 1.25 to 125.75, which two decimals write exactly.
                // Each Y follows its X and lies within 1 of 3 + 0.8 X, so between 3 and 5 for the
                // first pair.
                const double x = 1 + 0.25 * i;
                answers.push_back(Fixed(x, 2));
                answers.push_back(Fixed(3 + 0.8 * x + 2 * (noise.Next() - 0.5), 3));
            }
            break;
    }
    return answers;
}

Script::Script(olv::Prompt& prompt) : prompt_(prompt) {
    prompt_.SetResponder([this](const olv::PromptQuestion& q) {
        if (next_ < answers_.size()) return olv::PromptReply{answers_[next_++], {}};
        ++unscripted_;
        return olv::PromptReply{q.defaultText, {}};
    });
}

Script::~Script() { prompt_.SetResponder(nullptr); }

// Starts again at the first answer but keeps the unscripted count, which covers the script's whole
// life.
void Script::Load(std::vector<std::string> answers) {
    answers_ = std::move(answers);
    next_ = 0;
}

struct Arithmetic::Input {
    olv::TrendAnswers trend;
    olv::SampleBuffer sample;
    std::int32_t n = 0;
    olv::PairedSample pairs;
};

Arithmetic::Arithmetic(Analysis analysis) : analysis_(analysis), input_(std::make_unique<Input>()) {
    olv::Prompt prompt;
    Script script(prompt);
    script.Load(Answers(analysis));
    switch (analysis) {
        case Analysis::Trend: input_->trend = olv::AskTrendAnswers(prompt); break;
        case Analysis::Basic:
            input_->n =
                olv::EnterValuesUntilStop(prompt, "введите очередное значение", input_->sample);
            break;
        case Analysis::Regression: input_->pairs = olv::EnterPairedSample(prompt); break;
    }
}

// Defined here, where Input is complete, as unique_ptr needs that to delete it.
Arithmetic::~Arithmetic() = default;

namespace {

struct Context {
    Analysis analysis;
    const olv::TrendAnswers* trend;
    const olv::SampleBuffer* sample;
    std::int32_t n;
    const olv::PairedSample* pairs;
    ArithmeticOutput* out;
};

}  // namespace

// One symbol with C linkage that holds exactly the measured work, so that
// callgrind can count it alone (--toggle-collect=olvestra_bench_arithmetic).
extern "C" __attribute__((noinline)) void olvestra_bench_arithmetic(const Context* c) {
    ArithmeticOutput& out = *c->out;
    const olv::LineSink line = [&out](const std::string&) { ++out.lines; };
    const olv::PointSink point = [&out](double, const std::string&, olv::Colour) { ++out.points; };
    switch (c->analysis) {
        case Analysis::Trend: {
            const olv::TrendLine fit = olv::FitTrendLine(c->trend->yearCount, c->trend->values);
            olv::WriteTrend(*c->trend, fit,
                            {line, line, line, line, line, line, line, point, point});
            break;
        }
        case Analysis::Basic: {
            auto x = [c](std::int32_t i) { return c->sample->value[static_cast<std::size_t>(i)]; };
            olv::SampleMomentsPhase1 phase1;
            for (std::int32_t i = 1; i <= c->n; ++i) {
                point(x(i), olv::IntegerToText(i), olv::clRed);
                phase1.Add(x(i));
            }
            const olv::SampleMoments m = phase1.Finish();
            // The eighteen fields of the window.
            for (long double v :
                 {(long double)m.A, (long double)m.E, (long double)m.m2, (long double)m.D0,
                  (long double)m.U3, (long double)m.U4, (long double)m.m3, (long double)m.m4,
                  (long double)m.m1, (long double)olv::StandardDeviation(m), (long double)m.M2,
                  (long double)m.D, (long double)m.M3, (long double)m.M4, (long double)m.m1,
                  (long double)m.MIN, (long double)m.MAX})
                line(olv::NumberToText(v));
            // The loop above writes seventeen values, m1 twice; N, a whole number, is the
            // eighteenth.
            line(olv::IntegerToText(m.N));
            olv::WriteNormalityConclusion(m, line);
            // A second pass, since m1 is known only after the first has seen all values. With 499
            // values the two passes write 499 + 2 * 499 = 1497 points.
            for (std::int32_t i = 1; i <= c->n; ++i) {
                const float deviation = olv::Single(olv::Ext(x(i)) - m.m1);
                const std::string label = olv::IntegerToText(i);
                point(deviation, label, olv::clRed);
                point(deviation, label, olv::clRed);
            }
            break;
        }
        case Analysis::Regression: {
            olv::RegressionOutput sinks{line, line, line, point, point, point, {}};
            // Initialised empty above, so each curve needs its counting sink before the run.
            sinks.curves.fill(point);
            olv::RunRegression(*c->pairs, sinks);
            break;
        }
    }
}

ArithmeticOutput Arithmetic::Run() const {
    // Counts start from zero each time and the input stays unchanged, so repeated runs do the same
    // work.
    ArithmeticOutput out;
    const Context context{analysis_, &input_->trend, &input_->sample,
                          input_->n, &input_->pairs, &out};
    olvestra_bench_arithmetic(&context);
    return out;
}

}  // namespace bench
