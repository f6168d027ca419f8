#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TForm2s;
}
namespace olv {
class ChartSeries;
}

// The basic statistics window: "Начать анализ" asks for a sample until STOP,
// fills the eighteen edits with its moment statistics, appends the normality
// conclusion to Memo1 and plots the values and their deviations from the mean.
class TForm2s : public QWidget {
    Q_OBJECT
public:
    explicit TForm2s(QWidget* parent = nullptr);
    ~TForm2s() override;

    void Button1Click();

private:
    std::unique_ptr<Ui::TForm2s> ui_;
    olv::ChartSeries* Series1 = nullptr;
    olv::ChartSeries* Series2 = nullptr;
    olv::ChartSeries* Series3 = nullptr;
};

extern TForm2s* Form2s;
