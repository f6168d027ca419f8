#pragma once

#include <qcustomplot.h>

#include <QString>

#include <functional>

namespace olv {

// Ticks at whole positions only, as many as the labels leave room for (at
// most eight), each showing the label of the point at that position.
class LabelTicker : public QCPAxisTicker {
public:
    // labelAt: the label at a position; longestLabel: the length, in
    // characters, of the longest label so far.
    LabelTicker(const QCPAxis* axis, std::function<QString(int)> labelAt,
                std::function<int()> longestLabel);

protected:
    double getTickStep(const QCPRange& range) override;
    QString getTickLabel(double tick, const QLocale& locale, QChar format, int precision) override;
    QVector<double> createTickVector(double tickStep, const QCPRange& range) override;

private:
    const QCPAxis* axis_;
    std::function<QString(int)> labelAt_;
    std::function<int()> longestLabel_;
};

}  // namespace olv
