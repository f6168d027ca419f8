#pragma once

#include <QWidget>

#include <array>
#include <memory>

#include "stats/EmpiricalFormulas.h"

namespace Ui {
class RegressionWindow;
}

namespace olv {

class ChartSeries;
class Prompt;

// The regression window: "Анализ" asks for pairs X, Y until STOP, plots them,
// lists the straight line's r, a and b in Memo3 and the moments of X and Y in
// Memo1 and Memo2, plots the line, then fits the five empirical formulas,
// each with its block in Memo3 and its curve.
class RegressionWindow : public QWidget {
    Q_OBJECT
public:
    // Runs ask through `prompt`, which outlives the window.
    explicit RegressionWindow(olv::Prompt& prompt, QWidget* parent = nullptr);
    ~RegressionWindow() override;

private:
    void RunAnalysis();

    std::unique_ptr<Ui::RegressionWindow> ui_;
    Prompt& prompt_;
    ChartSeries* data_ = nullptr;       // Series1 on Chart1
    ChartSeries* lineCurve_ = nullptr;  // Series2 on Chart1
    ChartSeries* dataLine_ = nullptr;   // Series3 on Chart2
    // The curve of each formula, indexed by Formula (the window's table of
    // formula curves, RegressionWindow.cpp).
    std::array<ChartSeries*, kFormulaCount> curves_{};
};

}  // namespace olv
