/*
 * Replays a run's answers through the independent reference and copies the outcome into the soak
 * test's own record. An exception from the reference leaves a record with nothing but its message
 * in it. An error the reference reports as part of its result is kept beside the lines, points and
 * edits made.
 */
#include "tests/soak/Oracle.h"

#include <cmath>
#include <cstring>
#include <exception>

#include "core/Conversions.h"
#include "tests/reference/Reference.h"
#include "tests/reference/Text.h"

namespace olv::soak {

bool operator==(const Point& a, const Point& b) {
    // Comparing bits keeps 0.0 and -0.0 apart, which == would merge. The NaN test comes first
    // because two NaNs may differ in their bits.
    const bool sameValue = (std::isnan(a.value) && std::isnan(b.value)) ||
                           std::memcmp(&a.value, &b.value, sizeof a.value) == 0;
    return sameValue && a.label == b.label && a.colour == b.colour;
}

RunRecord Expected(Analysis analysis, const std::vector<std::string>& returned) {
    const std::vector<olvref::Answer> answers(returned.begin(), returned.end());
    const std::string& separator = DecimalSeparator();
    RunRecord record;
    olvref::RunRecord r;
    try {
        switch (analysis) {
            case Analysis::Trend: r = olvref::TrendRun(answers, separator); break;
            case Analysis::Basic: r = olvref::BasicStatisticsRun(answers, separator); break;
            case Analysis::Regression: r = olvref::RegressionRun(answers, separator); break;
        }
    } catch (const std::exception& e) {
        record.unexpected = e.what();
        return record;
    }
    for (const auto& p : r.prompts) record.prompts.push_back({p.caption, p.prompt, p.defaultText});
    record.lines = r.lines;
    for (const auto& [target, points] : r.points)
        for (const auto& p : points) record.points[target].push_back({p.value, p.label, p.colour});
    record.edits = r.edits;
    record.notices = r.notices;
    if (r.error) record.errors.push_back(olvref::ShownErrorText(*r.error));
    record.nearTies = r.nearTies;
    return record;
}

}  // namespace olv::soak
