#include "desktop/WindowPlacement.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace olv {

void SetOuterSize(QWidget* window, int outerWidth, int outerHeight) {
    // An outer 400 by 300 gives a client area of 392 by 273.
    window->resize(outerWidth - kFrameWidth, outerHeight - kFrameHeight);
}

namespace {

// Centres its window on the first Show event and then removes itself.
class CentreOnShow : public QObject {
public:
    explicit CentreOnShow(QWidget* window) : QObject(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* window = static_cast<QWidget*>(watched);
            if (const QScreen* screen = window->screen()) {
                // move() places the frame's corner, so the frame is what gets centred.
                QRect frame = window->frameGeometry();
                frame.moveCenter(screen->availableGeometry().center());
                window->move(frame.topLeft());
            }
            deleteLater();
            window->removeEventFilter(this);
        }
        return false;
    }
};

// Runs its work on the first Show event and then removes itself.
class FirstShow : public QObject {
public:
    FirstShow(QWidget* window, std::function<void()> work)
        : QObject(window), work_(std::move(work)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            // Removed before the work runs, so a Show event the work causes cannot start it again.
            watched->removeEventFilter(this);
            deleteLater();
            // Held on the stack, the callable outlives this filter if the work destroys it.
            std::function<void()> work = std::move(work_);
            work();
        }
        return false;
    }

private:
    std::function<void()> work_;
};

// Times its work from the first Paint event and then removes itself; the
// work is dropped if the window goes first.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget* window, int delayMs, std::function<void()> work)
        : QObject(window), delayMs_(delayMs), work_(std::move(work)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            deleteLater();
            QTimer::singleShot(delayMs_, watched, std::move(work_));
        }
        return false;
    }

private:
    int delayMs_;
    std::function<void()> work_;
};

}  // namespace

void AfterFirstPaint(QWidget* window, int delayMs, std::function<void()> work) {
    window->installEventFilter(new FirstPaint(window, delayMs, std::move(work)));
}

void OnFirstShow(QWidget* window, std::function<void()> work) {
    window->installEventFilter(new FirstShow(window, std::move(work)));
}

void CentreOnFirstShow(QWidget* window) { window->installEventFilter(new CentreOnShow(window)); }

void ShowInFront(QWidget* window) {
    window->show();
    // show() does not restack a window already visible.
    window->raise();
    window->activateWindow();
}

}  // namespace olv
