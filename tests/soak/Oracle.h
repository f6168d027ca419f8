#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/Colours.h"
#include "tests/soak/Plans.h"
#include "tests/support/ScriptedPrompt.h"

namespace olv::soak {

// One chart point as a series holds it.
struct Point {
    double value = 0;
    std::string label;
    Colour colour = 0;
};
// The same value bit for bit (any not-a-number matches any other), label and
// colour.
bool operator==(const Point& a, const Point& b);

// What one run wrote and showed. Targets are named "<window>/<control>", as
// "Form1/Memo2" or "Form3/Series7".
struct RunRecord {
    std::map<std::string, std::vector<std::string>> lines;
    std::map<std::string, std::vector<Point>> points;
    std::vector<std::pair<std::string, std::string>> edits;  // in the order written
    std::vector<std::string> notices;                        // the math library's
    std::vector<std::string> errors;                         // as the error display shows them
    std::vector<test::PromptCall> prompts;
    std::string unexpected;  // an error of another class than the program's own
    // Controls whose texts may differ in their last digits: a math library
    // result near a rounding tie of a double reaches them.
    std::vector<std::string> nearTies;
};

// The run that the independent reference (tests/reference) makes of these
// answers (the text each prompt returned, in order; a prompt beyond them gets
// "STOP"), with the session's decimal separator: each line, text and point
// for the control its window shows it in.
RunRecord Expected(Analysis analysis, const std::vector<std::string>& returned);

// A message as a message box shows it (UTF-8 in, UTF-8 out): a NUL as "\\0",
// each other C0 control but the line feed, DEL and each C1 control as "\\x"
// with two lower-case hex digits, U+061C, U+200E, U+200F, U+2028 to U+202E
// and U+2066 to U+2069 as "\\u" with four.
std::string AsBoxShows(const std::string& message);

}  // namespace olv::soak
