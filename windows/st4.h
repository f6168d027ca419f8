#pragma once

#include <QWidget>

// Placeholder window: its layout and handlers come with its own work.
class TForms1 : public QWidget {
    Q_OBJECT
public:
    explicit TForms1(QWidget* parent = nullptr);
};

extern TForms1* Forms1;
