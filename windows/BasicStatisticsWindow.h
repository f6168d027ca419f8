#pragma once

#include <QString>
#include <QWidget>

#include <memory>

#include "desktop/TableCopy.h"

namespace Ui {
class BasicStatisticsWindow;
}

namespace olv {

class ChartSeries;
class Prompt;
class RunLines;

// The basic statistics window: "Начать анализ" asks for a sample until STOP,
// fills the eighteen edits with its moment statistics, appends the normality
// conclusion to Memo1 and plots the values and their deviations from the mean.
// The context menu of the edits and of the window's background copies the
// eighteen results and the conclusion as a table. The edits are read-only.
class BasicStatisticsWindow : public QWidget {
    Q_OBJECT
public:
    // Runs ask through `prompt`, which outlives the window.
    explicit BasicStatisticsWindow(olv::Prompt& prompt, QWidget* parent = nullptr);
    ~BasicStatisticsWindow() override;

    // The results as a spreadsheet pastes them: one row for each of the
    // eighteen, in the order of the edits (down each column of the window,
    // the columns from left to right), its label and its text as shown; then
    // the row "Выводы" and the conclusion's lines (as Memo1 shows them) that
    // the run whose results the edits show wrote, one to a cell.
    CopiedTable ResultsTable() const;

private:
    void RunAnalysis();
    void CopyResults();

    std::unique_ptr<Ui::BasicStatisticsWindow> ui_;
    Prompt& prompt_;
    // The conclusion lines of each run, and the run whose results the edits
    // show (-1: none yet).
    std::unique_ptr<RunLines> conclusions_;
    int shownRun_ = -1;
    ChartSeries* values_ = nullptr;         // Series1
    ChartSeries* deviationBars_ = nullptr;  // Series2
    ChartSeries* deviationLine_ = nullptr;  // Series3
};

// The context-menu command that copies the results.
inline const QString kCopyResultsText = QStringLiteral("Копировать результаты");

}  // namespace olv
