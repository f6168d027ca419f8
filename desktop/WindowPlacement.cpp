#include "desktop/WindowPlacement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace olv {

void SetOuterSize(QWidget* window, int outerWidth, int outerHeight) {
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

}  // namespace

void CentreOnFirstShow(QWidget* window) { window->installEventFilter(new CentreOnShow(window)); }

void ShowInFront(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace olv
