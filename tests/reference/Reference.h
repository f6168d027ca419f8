#pragma once

// An independent reference for the three analyses: each run re-done step by
// step with MPFR at the widths the program promises (64-bit extended
// intermediates, single and double stores with their ranges and subnormals),
// from the answers as the user typed them to the texts and points each
// control receives. It shares no code with the program.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace olvref {

// Windows colour values.
inline constexpr std::uint32_t kRed = 255;
inline constexpr std::uint32_t kGreen = 32768;
inline constexpr std::uint32_t kYellow = 65535;
inline constexpr std::uint32_t kBlue = 16711680;
inline constexpr std::uint32_t kWhite = 16777215;
inline constexpr std::uint32_t kGray = 8421504;

struct Point {
    double value = 0;  // the stored single or double, widened
    std::string label;
    std::uint32_t colour = 0;
};
// The same value bit for bit (any not-a-number matches any other), label and colour.
bool operator==(const Point& a, const Point& b);

struct PromptShown {
    std::string caption;
    std::string prompt;
    std::string defaultText;
    bool operator==(const PromptShown&) const = default;
};

// Everything one run shows. Targets are "<window>/<control>", the controls'
// object names: "Form1/Memo5", "Form2s/Edit13", "Form3/Series7".
struct RunRecord {
    std::vector<PromptShown> prompts;
    std::map<std::string, std::vector<std::string>> lines;   // memo -> lines appended
    std::map<std::string, std::vector<Point>> points;        // series -> points appended
    std::vector<std::pair<std::string, std::string>> edits;  // (edit, text) in the order written
    std::vector<std::string> notices;                        // the math library's, in order
    std::vector<std::string> order;    // the target of every line, point and edit, in time order
    std::optional<std::string> error;  // the message of the fault that ended the run
    // Math library results that lie so near a rounding tie of a double (or
    // on one: t1^3 of a short single) that a library within 0.52 ulp, or one
    // that rounds exact ties away from even, may round them either way (the
    // platform's pow does both): the targets whose texts may then differ in
    // their last digits.
    std::vector<std::string> nearTies;
};

// An answer as the user gave it: the text left in the prompt after OK, or
// nullopt for Cancel (the prompt's default).
using Answer = std::optional<std::string>;

// The trend analysis of the main window (Form1): Memo1..Memo7, Series1, Series2.
RunRecord TrendRun(const std::vector<Answer>& answers, const std::string& separator);

// The basic statistics analysis (Form2s): Edit1..Edit18, Memo1, Series1..Series3.
RunRecord BasicStatisticsRun(const std::vector<Answer>& answers, const std::string& separator);

// The regression analysis (Form3): Memo1..Memo3, Series1..Series8. The answers
// alternate X and Y.
RunRecord RegressionRun(const std::vector<Answer>& answers, const std::string& separator);

// The record without the lines, points and edits of these targets.
RunRecord Without(const RunRecord& record, const std::vector<std::string>& targets);

// The first difference between two records ("Form1/Memo6 line 1: expected
// \"...\", got \"...\""), empty when they agree.
std::string FirstDifference(const RunRecord& expected, const RunRecord& actual);

// The growth exponent of an n-year trend period (n >= 2) as a double, and the
// text of a trend's rate of increase P graded into its strength class: for
// the boundary tables.
double TrendExponent(std::int32_t n);
std::string TrendStrengthOf(float p);
bool TrendRisingOf(float p);

// The normality conclusion of a sample with these A, E, U3, U4 (the first line).
std::string NormalityOf(float a, double e, double u3, double u4);

}  // namespace olvref
