#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace bench {

// Ends the application once the window it watches has been painted for the
// first time: the quit is queued, so that paint and its flush complete.
class QuitOnFirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                      Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool painted_ = false;
};

}  // namespace bench
