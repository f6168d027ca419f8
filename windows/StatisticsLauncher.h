#pragma once

#include <QMainWindow>

#include <memory>

namespace Ui {
class StatisticsLauncher;
}

namespace olv {

// The statistics launcher: a title page with the picture, and the menu that
// opens the basic statistics and the regression window. The menu opens from
// the keyboard with F10 or Alt.
class StatisticsLauncher : public QMainWindow {
    Q_OBJECT
public:
    explicit StatisticsLauncher(QWidget* parent = nullptr);
    ~StatisticsLauncher() override;

    // The windows the menu items N2 and N3 show; until they are given, the
    // items show nothing.
    void SetAnalysisWindows(QWidget* basicStatistics, QWidget* regression);

private:
    // Each shows its window non-modally, in front, and leaves the launcher
    // open.
    void ShowBasicStatistics();
    void ShowRegression();

    std::unique_ptr<Ui::StatisticsLauncher> ui_;
    QWidget* basicStatistics_ = nullptr;
    QWidget* regression_ = nullptr;
};

}  // namespace olv
