#pragma once

#include <functional>
#include <string>

#include "toolkit/Colours.h"

namespace olv {

// Where the computations write: a line for a memo, a point for a chart series.
// The windows bind them to AppendLine and AppendPoint; tests collect them.
using LineSink = std::function<void(const std::string& line)>;
using PointSink = std::function<void(double value, const std::string& label, Colour colour)>;

}  // namespace olv
