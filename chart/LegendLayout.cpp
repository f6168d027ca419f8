/*
 * Rebuilds the chart's layout once so that the legend sits in its own column beside the plot, the
 * legend's visibility marking that this is done.
 */
#include "chart/LegendLayout.h"

#include <qcustomplot.h>

namespace olv {

void ShowLegendBeside(QCustomPlot* chart) {
    if (chart->legend->visible()) return;
    chart->legend->setVisible(true);
    QCPAxisRect* rect = chart->axisRect();
    chart->axisRect()->insetLayout()->take(chart->legend);
    chart->plotLayout()->take(rect);
    // Drops the cell the plot left, so that the body goes in directly below a title in row 0.
    chart->plotLayout()->simplify();
    auto* body = new QCPLayoutGrid;
    chart->plotLayout()->addElement(1, 0, body);
    body->addElement(0, 0, rect);
    // A column of the legend over an empty filler keeps the legend its own height.
    auto* column = new QCPLayoutGrid;
    body->addElement(0, 1, column);
    // Against the default factor of 1, this leaves nearly all spare width to the plot.
    body->setColumnStretchFactor(1, 0.001);
    body->setColumnSpacing(0);
    column->addElement(0, 0, chart->legend);
    column->addElement(1, 0, new QCPLayoutElement(chart));
    column->setRowStretchFactor(0, 0.001);
    column->setRowSpacing(0);
    chart->legend->setMargins(QMargins(4, 4, 4, 4));
}

}  // namespace olv
