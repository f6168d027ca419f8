#include "desktop/Confirmation.h"

#include <QStatusBar>
#include <QString>
#include <QToolTip>
#include <QWidget>

namespace olv {

void ShowConfirmation(QWidget* anchor, const QString& text) {
    if (anchor == nullptr) return;
    if (auto* bar = anchor->window()->findChild<QStatusBar*>()) {
        bar->showMessage(text, kConfirmationMs);
        return;
    }
    const QPoint where = anchor->mapToGlobal(QPoint(anchor->width() / 4, anchor->height() / 4));
    QToolTip::showText(where, text, anchor, QRect(), kConfirmationMs);
}

}  // namespace olv
