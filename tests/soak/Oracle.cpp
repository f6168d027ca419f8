#include "tests/soak/Oracle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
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

std::string AsBoxShows(const std::string& message) {
    std::string shown;
    for (std::size_t i = 0; i < message.size();) {
        const auto lead = static_cast<unsigned char>(message[i]);
        // The code point and its length; the messages are valid UTF-8.
        std::size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        length = std::min(length, message.size() - i);
        unsigned code = length == 1 ? lead : lead & (0x7fu >> length);
        for (std::size_t k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(message[i + k]) & 0x3fu);
        const bool control = (code < 0x20 && code != 0x0a) || (code >= 0x7f && code <= 0x9f);
        const bool format = code == 0x061c || code == 0x200e || code == 0x200f ||
                            (code >= 0x2028 && code <= 0x202e) ||
                            (code >= 0x2066 && code <= 0x2069);
        char escape[16];
        if (code == 0)
            shown += "\\0";
        else if (control)
            shown += (std::snprintf(escape, sizeof escape, "\\x%02x", code), escape);
        else if (format)
            shown += (std::snprintf(escape, sizeof escape, "\\u%04x", code), escape);
        else
            shown.append(message, i, length);
        i += length;
    }
    return shown;
}

}  // namespace olv::soak
