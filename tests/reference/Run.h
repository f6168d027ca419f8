#pragma once

// What the three reference runs share: the prompts answered from the script,
// the record of what each control receives, and value entry until "STOP".

#include <functional>
#include <string>
#include <vector>

#include "tests/reference/Arithmetic.h"
#include "tests/reference/Reference.h"
#include "tests/reference/Text.h"

namespace olvref {

class Run {
public:
    Run(const std::vector<Answer>& answers, std::string window, std::string separator);

    // Shows a prompt: the next answer, the default for Cancel, "STOP" once
    // the answers are used up.
    std::string Ask(const std::string& caption, const std::string& prompt,
                    const std::string& defaultText);

    void Line(const std::string& memo, const std::string& text);
    void Edit(const std::string& edit, const std::string& text);
    void Plot(const std::string& series, const Num& value, const std::string& label,
              std::uint32_t colour);

    // A target whose text may differ in its last digit (RunRecord::nearTies).
    void NearTie(const std::string& target) { record_.nearTies.push_back(target); }

    std::string Text(const Num& x) const { return NumberText(x, separator_); }
    Num Read(const std::string& text) const { return ReadNumber(text, separator_); }

    // Runs the body; a Fault ends it and becomes the record's error.
    RunRecord Finish(const std::function<void()>& body);

private:
    std::vector<Answer> answers_;
    std::size_t next_ = 0;
    std::string window_;
    std::string separator_;
    RunRecord record_;
};

// Value entry until "STOP": the caption's prompts with the index as default,
// each value read and stored as single; afterEach runs right after value i is
// stored. At most 499 values.
std::vector<Num> EnterValues(Run& run, const std::string& caption,
                             const std::function<void(std::int32_t)>& afterEach = {});

// The moment statistics of one sample, from its power sums S1..S4 and the
// sums R1..R4 of its differences from the first value.
struct Moments {
    std::int32_t n = 0;
    Num m1, m2, m3, m4, M2, M3, M4, D, D0, A, E, U3, U4;
    // t1^3 or t1^4 lies near a rounding tie of a double: M3, M4, A and E may
    // differ in their last digits with a math library that rounds such ties
    // otherwise (RunRecord::nearTies).
    bool nearTie = false;
};
struct PowerSums4 {
    Num s1, s2, s3, s4;
};
// Adds one value to four single power sums: x, x*x, x*x*x, x*x*x*x.
void AddPowers(PowerSums4& sums, const Num& x);
Moments MomentsOf(const PowerSums4& raw, const PowerSums4& shifted, std::int32_t n);

}  // namespace olvref
