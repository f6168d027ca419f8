#pragma once

#include <QApplication>

#include "desktop/GuardedHandler.h"

// The last guard of the message loop: an error that escapes a handler is shown
// and the loop goes on.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        bool handled = false;
        olv::RunGuarded([&] { handled = QApplication::notify(receiver, event); });
        return handled;
    }
};
