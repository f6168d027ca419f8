#pragma once

#include <QWidget>

// Placeholder window: its layout and handlers come with its own work.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
};

extern TForm1* Form1;
