#include "desktop/HintTracker.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace olv {

HintTracker* HintTracker::Instance() {
    static HintTracker* tracker = [] {
        auto* t = new HintTracker(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(t);
        return t;
    }();
    return tracker;
}

HintTracker::HintTracker(QObject* parent) : QObject(parent) {}

QString HintTracker::HintOf(const QWidget* widget) {
    // The parts of a compound control (a memo's viewport) carry its hint.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (!w->toolTip().isEmpty()) return w->toolTip();
        if (w->isWindow()) break;
    }
    return {};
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
