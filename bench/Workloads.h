#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Prompt.h"

namespace bench {

// The three analyses at full size, as a user types them in.
enum class Analysis { Trend, Basic, Regression };
inline constexpr Analysis kAnalyses[] = {Analysis::Trend, Analysis::Basic, Analysis::Regression};

const char* Name(Analysis analysis);   // "trend", "basic", "regression"
const char* Title(Analysis analysis);  // as the table names it
bool ParseAnalysis(const std::string& name, Analysis& analysis);

// The answers of one full-size run, prompt by prompt: a 31-year trend
// (1990 to 2020), 499 values (entry ends by itself when the sample is full),
// 499 pairs X, Y. Fixed pseudo-random data, written with "." as the decimal
// separator; every formula of the regression is defined on them.
std::vector<std::string> Answers(Analysis analysis);

// Answers the questions of `prompt` from a script while it lives. A question
// beyond the script is counted and cancelled.
class Script {
public:
    explicit Script(olv::Prompt& prompt);
    ~Script();
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    void Load(std::vector<std::string> answers);
    std::size_t Unused() const { return answers_.size() - next_; }
    std::size_t Unscripted() const { return unscripted_; }

private:
    olv::Prompt& prompt_;
    std::vector<std::string> answers_;
    std::size_t next_ = 0;
    std::size_t unscripted_ = 0;
};

// What one run of an analysis's arithmetic wrote: the lines and the points
// the window would have received.
struct ArithmeticOutput {
    std::size_t lines = 0;
    std::size_t points = 0;
};

// The arithmetic of one run without the window: its input already entered
// through the script (prompts are not part of it), then the computation and
// the texts of every line, field and point label, into sinks that keep
// nothing. The basic statistics steps are those of its window's run.
class Arithmetic {
public:
    explicit Arithmetic(Analysis analysis);  // enters the input through a Script
    ~Arithmetic();
    ArithmeticOutput Run() const;

private:
    struct Input;
    Analysis analysis_;
    std::unique_ptr<Input> input_;
};

}  // namespace bench
