#pragma once

#include <QMainWindow>
#include <memory>

namespace Ui {
class TForms1;
}

// The statistics launcher: a title page with the picture, and the menu that
// opens the basic statistics and the regression window.
class TForms1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForms1(QWidget* parent = nullptr);
    ~TForms1() override;

    // Menu handlers: each shows its window non-modally, in front, and leaves
    // the launcher open.
    void N2Click();
    void N3Click();

private:
    std::unique_ptr<Ui::TForms1> ui_;
};

extern TForms1* Forms1;
