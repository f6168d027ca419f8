#pragma once

#include <QWidget>

#include <array>
#include <memory>

namespace Ui {
class TrendWindow;
}

class QPlainTextEdit;
class QStandardItemModel;

namespace olv {

class ChartSeries;
class Prompt;
class RunLines;

// The main window: the trend analysis of morbidity. Seven columns (years,
// actual values, trend values, deviations, the equation, the rate of growth,
// the conclusions) under a header whose sections set their widths, a chart of
// the actual values against the trend, the status line showing the hint of the
// control under the mouse, a web link and the three buttons.
class TrendWindow : public QWidget {
    Q_OBJECT
public:
    // Runs ask through `prompt`, which outlives the window.
    explicit TrendWindow(olv::Prompt& prompt, QWidget* parent = nullptr);
    ~TrendWindow() override;

    // The windows "Справка" and "Статистика" show; until they are given, the
    // buttons show nothing.
    void SetHelpAndLauncher(QWidget* help, QWidget* launcher);

    // Puts a hint into the status line, or clears it for an empty one; a
    // confirmation showing there stays until its time is up.
    void ShowHint(const QString& hint);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // Every step of a divider drag: the dragged section takes the offered
    // width, then each column takes its section's width and left edge.
    void LineUpColumns(int section, int width);
    // The trend analysis run: asks, computes and writes into the columns and
    // the chart.
    void RunAnalysis();
    void ShowHelp();
    void ShowLauncher();

    // Memo1 ... Memo7, the column under header section 0 ... 6.
    std::array<QPlainTextEdit*, 7> Columns() const;

    std::unique_ptr<Ui::TrendWindow> ui_;
    olv::Prompt& prompt_;
    // What each run wrote into the seven columns, for the table copy.
    std::unique_ptr<RunLines> runs_;
    QStandardItemModel* sections_ = nullptr;
    ChartSeries* actualSeries_ = nullptr;  // Series1
    ChartSeries* trendSeries_ = nullptr;   // Series2
    QWidget* help_ = nullptr;
    QWidget* launcher_ = nullptr;
};

}  // namespace olv
