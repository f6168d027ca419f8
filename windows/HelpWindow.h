#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class HelpWindow;
}

namespace olv {

// The help window: a fixed text about the trend analysis, which the user may
// edit; the edits last while the program runs and are never read.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    ~HelpWindow() override;

private:
    std::unique_ptr<Ui::HelpWindow> ui_;
};

}  // namespace olv
