#pragma once

#include <QString>

class QCustomPlot;

namespace olv {

// The chart as a picture on the clipboard, at twice the screen resolution.
void CopyChartImage(QCustomPlot* chart);

// The file dialog offering PNG and PDF; the chart is saved where the user
// chose, a name without ".png" or ".pdf" taking the chosen type's suffix.
// Nothing is written unless the user accepts.
void SaveChartImageAs(QCustomPlot* chart, const QString& title);

// Writes the chart to `path`: a PDF (the chart library's vector drawing) when
// its suffix is .pdf, a PNG at twice the screen resolution otherwise. The file
// is written whole or not at all (a temporary file beside it, then renamed),
// so an existing file stays intact on failure; a failure shows the error box
// naming the file and the reason. Returns whether the file was written.
bool SaveChartImage(QCustomPlot* chart, const QString& path);

}  // namespace olv
