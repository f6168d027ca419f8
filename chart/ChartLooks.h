#pragma once

#include <QColor>
#include <QString>

class QCustomPlot;
class QCPTextElement;

namespace olv {

class ChartSeries;

// The contrast ratio of two colours as the Web Content Accessibility
// Guidelines define it: (L1 + 0.05) / (L2 + 0.05) of their relative
// luminances, lighter over darker; from 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// The least contrast a series line, or its casing, keeps against the plot
// area: the guidelines' figure for graphical objects.
inline constexpr double kLeastSeriesContrast = 3.0;

// The chart's looks apart from its series: the title keeps to the chart's
// width, broken between words onto more rows where one row is too narrow; the
// legend keeps its frame inside the chart; the chart is named by its title
// (without the spaces that place it) for assistive technology. Called once by
// Chart::SetUp.
void SetUpChartLooks(QCustomPlot* chart, QCPTextElement* title, const QString& text);

// A line series whose colour has too little contrast against its chart's
// plot area gets a casing under its line and its legend sample, in
// grey, two pixels wider than the line; the line keeps its colour.
// The casing draws the series' own points (shared, not copied). Called by
// Chart::AddSeries.
void SetUpSeriesLooks(QCustomPlot* chart, ChartSeries* series);

}  // namespace olv
