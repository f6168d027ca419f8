#pragma once

#include <QWidget>

// Placeholder window: its layout and handlers come with its own work.
class TForm2s : public QWidget {
    Q_OBJECT
public:
    explicit TForm2s(QWidget* parent = nullptr);
};

extern TForm2s* Form2s;
