#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TForm3;
}

namespace olv {
class ChartSeries;
}

// The regression window: "Анализ" asks for pairs X, Y until STOP, plots them,
// lists the straight line's r, a and b in Memo3 and the moments of X and Y in
// Memo1 and Memo2, plots the line, then fits the five empirical formulas,
// each with its block in Memo3 and its curve.
class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);
    ~TForm3() override;

    void Button1Click();

private:
    std::unique_ptr<Ui::TForm3> ui_;
    // Chart1
    olv::ChartSeries* Series1 = nullptr;
    olv::ChartSeries* Series2 = nullptr;
    olv::ChartSeries* Series5 = nullptr;
    olv::ChartSeries* Series6 = nullptr;
    olv::ChartSeries* Series4 = nullptr;
    // Chart2
    olv::ChartSeries* Series3 = nullptr;
    olv::ChartSeries* Series7 = nullptr;
    olv::ChartSeries* Series8 = nullptr;
};

extern TForm3* Form3;
