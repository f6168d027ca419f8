#pragma once

#include <QWidget>

// Placeholder window: its layout and handlers come with its own work.
class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);
};

extern TForm3* Form3;
