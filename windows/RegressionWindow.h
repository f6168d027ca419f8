#pragma once

#include <QWidget>

#include <array>
#include <memory>

#include "desktop/TableCopy.h"
#include "stats/EmpiricalFormulas.h"

namespace Ui {
class RegressionWindow;
}

namespace olv {

class ChartSeries;
class Prompt;
class RunLines;

// The regression window: "Анализ" asks for pairs X, Y until STOP, plots them,
// lists the straight line's r, a and b in Memo3 and the moments of X and Y in
// Memo1 and Memo2, plots the line, then fits the five empirical formulas,
// each with its block in Memo3 and its curve. Memo3's context menu copies the
// coefficients as a table; Memo4 holds the user's own notes.
class RegressionWindow : public QWidget {
    Q_OBJECT
public:
    // Runs ask through `prompt`, which outlives the window.
    explicit RegressionWindow(olv::Prompt& prompt, QWidget* parent = nullptr);
    ~RegressionWindow() override;

    // The coefficients as a spreadsheet pastes them: a header row
    // "Зависимость", "r", "a", "b", then per run one row for each block of
    // Memo3 that the run wrote, the straight line's first and the five
    // formulas' after it: the block's name line (without its leading space)
    // and its r, a and b as shown, without their names ("r="); an empty row
    // between one run's rows and the next's. A block cut short by an error
    // leaves the cells it did not write empty.
    CopiedTable CoefficientTable() const;

private:
    void RunAnalysis();

    std::unique_ptr<Ui::RegressionWindow> ui_;
    Prompt& prompt_;
    std::unique_ptr<RunLines> fits_;    // what each run wrote into Memo3
    ChartSeries* data_ = nullptr;       // Series1 on Chart1
    ChartSeries* lineCurve_ = nullptr;  // Series2 on Chart1
    ChartSeries* dataLine_ = nullptr;   // Series3 on Chart2
    // The curve of each formula, indexed by Formula (the window's table of
    // formula curves, RegressionWindow.cpp).
    std::array<ChartSeries*, kFormulaCount> curves_{};
};

}  // namespace olv
