#pragma once

#include <qcustomplot.h>

#include <QString>

#include <functional>

namespace olv {

// Ticks at whole positions only, each showing the label of the point at
// that position: a readable step (1, 2, 2.5 or 5 times a power of ten,
// rounded up to a whole position) near the span over as many labels as the
// axis has room for, or eight where it has room for more.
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
