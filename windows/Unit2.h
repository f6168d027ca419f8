#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TForm2;
}

// The help window: a fixed text about the trend analysis, which the user may
// edit; the edits last while the program runs and are never read.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

private:
    std::unique_ptr<Ui::TForm2> ui_;
};

extern TForm2* Form2;
