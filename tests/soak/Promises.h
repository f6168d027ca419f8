#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/soak/Oracle.h"
#include "tests/soak/Plans.h"
#include "tests/soak/WindowRun.h"

namespace olv::soak {

// What a run that ended without an error added, target by target, and the
// edits' texts after it.
struct Gains {
    std::map<std::string, std::vector<std::string>> lines;
    std::map<std::string, std::vector<Point>> points;
    std::map<std::string, std::string> edits;
};

// What a complete run must add by the windows' own description, whatever
// the numbers: n years, N values or n pairs as the prompts asked for them;
// the values entered echoed as typed, rounded to single; the fixed lines in
// their places. Known without the computations, so it also holds them to
// account. Returns what was broken.
std::vector<std::string> BrokenPromises(Analysis analysis, const WindowRun& run,
                                        const Gains& gains);

// Whatever the end of the run: every prompt it showed has the caption, the
// prompt text and the default its window's description gives it.
std::vector<std::string> PromptsNotAsDescribed(Analysis analysis, const WindowRun& run);

}  // namespace olv::soak
