#include "desktop/HintTracker.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace olv {
namespace {

// The hint of a widget as the status line shows it. The parts of a compound
// control (a memo's viewport) carry its hint.
QString HintOf(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (!w->toolTip().isEmpty()) return w->toolTip();
        if (w->isWindow()) break;
    }
    return {};
}

}  // namespace

HintTracker::HintTracker(QObject* parent) : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
}

HintTracker::~HintTracker() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

void HintTracker::SetCurrent(const QWidget* widget) {
    const QString hint = widget ? HintOf(widget) : QString();
    if (hint == hint_) return;
    hint_ = hint;
    emit hintChanged(hint_);
}

bool HintTracker::eventFilter(QObject* watched, QEvent* event) {
    if (watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        // Enter reaches the widgets entered from the outermost inwards, so the
        // last one is the control under the mouse; on leaving a control the
        // mouse is back over its parent.
        if (event->type() == QEvent::Enter)
            SetCurrent(widget);
        else if (event->type() == QEvent::Leave)
            SetCurrent(widget->isWindow() ? nullptr : widget->parentWidget());
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace olv
