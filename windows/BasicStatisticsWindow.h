#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class BasicStatisticsWindow;
}
namespace olv {
class ChartSeries;
class Prompt;
}  // namespace olv

// The basic statistics window: "Начать анализ" asks for a sample until STOP,
// fills the eighteen edits with its moment statistics, appends the normality
// conclusion to Memo1 and plots the values and their deviations from the mean.
class BasicStatisticsWindow : public QWidget {
    Q_OBJECT
public:
    // Runs ask through `prompt`, which outlives the window.
    explicit BasicStatisticsWindow(olv::Prompt& prompt, QWidget* parent = nullptr);
    ~BasicStatisticsWindow() override;

    void Button1Click();

private:
    std::unique_ptr<Ui::BasicStatisticsWindow> ui_;
    olv::Prompt& prompt_;
    olv::ChartSeries* series1_ = nullptr;
    olv::ChartSeries* series2_ = nullptr;
    olv::ChartSeries* series3_ = nullptr;
};

extern BasicStatisticsWindow* Form2s;
