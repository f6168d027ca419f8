#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class RegressionWindow;
}

namespace olv {
class ChartSeries;
class Prompt;
}  // namespace olv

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

    void Button1Click();

private:
    std::unique_ptr<Ui::RegressionWindow> ui_;
    olv::Prompt& prompt_;
    // Chart1
    olv::ChartSeries* series1_ = nullptr;
    olv::ChartSeries* series2_ = nullptr;
    olv::ChartSeries* series5_ = nullptr;
    olv::ChartSeries* series6_ = nullptr;
    olv::ChartSeries* series4_ = nullptr;
    // Chart2
    olv::ChartSeries* series3_ = nullptr;
    olv::ChartSeries* series7_ = nullptr;
    olv::ChartSeries* series8_ = nullptr;
};

extern RegressionWindow* Form3;
