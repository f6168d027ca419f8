#pragma once

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class BasicStatisticsWindow;
}

namespace olv {

class ChartSeries;
class Prompt;

// The basic statistics window: "Начать анализ" asks for a sample until STOP,
// fills the eighteen edits with its moment statistics, appends the normality
// conclusion to Memo1 and plots the values and their deviations from the mean.
// The context menu of the edits and of the window's background copies the
// eighteen results as a table.
class BasicStatisticsWindow : public QWidget {
    Q_OBJECT
public:
    // Runs ask through `prompt`, which outlives the window.
    explicit BasicStatisticsWindow(olv::Prompt& prompt, QWidget* parent = nullptr);
    ~BasicStatisticsWindow() override;

    // The eighteen results as a spreadsheet pastes them: one row each, in the
    // order of the edits (down each column of the window, the columns from
    // left to right), its label and its text as shown joined by a tab, each
    // row ended by a line feed.
    QString ResultsTable() const;

private:
    void RunAnalysis();
    void CopyResults();

    std::unique_ptr<Ui::BasicStatisticsWindow> ui_;
    Prompt& prompt_;
    ChartSeries* values_ = nullptr;         // Series1
    ChartSeries* deviationBars_ = nullptr;  // Series2
    ChartSeries* deviationLine_ = nullptr;  // Series3
};

// The context-menu command that copies the results.
inline const QString kCopyResultsText = QStringLiteral("Копировать результаты");

}  // namespace olv
