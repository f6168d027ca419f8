#pragma once

class QCustomPlot;

namespace olv {

// Shows the chart's legend to the right of the plot, under the title, not
// over the data, keeping its own height; once, on the first call.
void ShowLegendBeside(QCustomPlot* chart);

}  // namespace olv
