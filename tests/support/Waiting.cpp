#include "tests/support/Waiting.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QObject>

namespace olv::test {
namespace {

// Counts every event delivered in the application while installed.
class Deliveries : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent*) override {
        ++count;
        return false;
    }
};

}  // namespace

bool Idle(int ms) {
    Deliveries delivered;
    QCoreApplication::instance()->installEventFilter(&delivered);
    const QDeadlineTimer deadline(ms);
    bool idle = false;
    do {
        delivered.count = 0;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        idle = delivered.count == 0;
    } while (!idle && !deadline.hasExpired());
    QCoreApplication::instance()->removeEventFilter(&delivered);
    return idle;
}

}  // namespace olv::test
