/*
 * Spaces the ticks of an axis by the room its labels need and places them on non-negative
 * multiples of that step, taking the label text and longest length from callbacks.
 */
#include "chart/LabelTicker.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace olv {

LabelTicker::LabelTicker(const QCPAxis* axis, std::function<QString(int)> labelAt,
                         std::function<int()> longestLabel)
    : axis_(axis), labelAt_(std::move(labelAt)), longestLabel_(std::move(longestLabel)) {}

double LabelTicker::getTickStep(const QCPRange& range) {
    const int room = std::max(1, axis_->axisRect()->width());
    const int labelWidth = longestLabel_() * 7 + 12;
    const double fit = std::max(1.0, std::floor(static_cast<double>(room) / labelWidth));
    const double step = range.size() / std::min<double>(fit, 8.0);
    // Rounding up keeps ticks on whole positions: 2.5 becomes 3. With 600 pixels and 10
    // characters, seven labels of 82 pixels fit, so a span of 140 gives 20.
    return std::max(1.0, std::ceil(cleanMantissa(step)));
}

QString LabelTicker::getTickLabel(double tick, const QLocale&, QChar, int) {
    return labelAt_(static_cast<int>(std::lround(tick)));
}

QVector<double> LabelTicker::createTickVector(double tickStep, const QCPRange& range) {
    QVector<double> ticks;
    for (double t = std::ceil(range.lower / tickStep) * tickStep; t <= range.upper; t += tickStep)
        if (t >= 0) ticks.append(t);
    return ticks;
}

}  // namespace olv
