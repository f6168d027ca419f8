#pragma once

#include <QMainWindow>

#include <memory>

namespace Ui {
class StatisticsLauncher;
}

// The statistics launcher: a title page with the picture, and the menu that
// opens the basic statistics and the regression window.
class StatisticsLauncher : public QMainWindow {
    Q_OBJECT
public:
    explicit StatisticsLauncher(QWidget* parent = nullptr);
    ~StatisticsLauncher() override;

    // Menu handlers: each shows its window non-modally, in front, and leaves
    // the launcher open.
    void N2Click();
    void N3Click();

private:
    std::unique_ptr<Ui::StatisticsLauncher> ui_;
};

extern StatisticsLauncher* Forms1;
