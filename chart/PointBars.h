#pragma once

#include <QString>

class QCPAxis;
class QCPBars;

namespace olv {

class ChartSeries;

// The text of a bar's mark: the value with at most three decimals, in the
// user's decimal separator; a value that rounds to zero reads "0".
QString BarMarkText(double value);

// The bars of a bar series: each in its point's colour, with the value over
// each bar while the bars are wide enough for it. Where several bars share a
// pixel column, the column shows their extent as one bar. Owned by the chart
// of the axes.
QCPBars* MakePointBars(const ChartSeries* series, QCPAxis* key, QCPAxis* value);

}  // namespace olv
