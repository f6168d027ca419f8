#pragma once

#include <functional>
#include <string>

#include "core/Colours.h"

namespace olv {

// Where the analyses write: a line for a memo, a text for an edit (each
// replacing the last), a point for a chart series. The windows bind them to
// AppendLine, an edit's text and AppendPoint; tests collect them.
using LineSink = std::function<void(const std::string& line)>;
using TextSink = std::function<void(const std::string& text)>;
using PointSink = std::function<void(double value, const std::string& label, Colour colour)>;

}  // namespace olv
