#pragma once

#include <QWidget>

// Placeholder window: its layout and handlers come with its own work.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
};

extern TForm2* Form2;
