#include "desktop/Confirmation.h"

#include <QLabel>
#include <QStatusBar>
#include <QString>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

namespace olv {

void ShowConfirmation(QWidget* anchor, const QString& text) {
    if (anchor == nullptr) return;
    if (auto* bar = anchor->window()->findChild<QStatusBar*>()) {
        bar->showMessage(text, kConfirmationMs);
        return;
    }
    // A note of its own rather than a tool tip: a tool tip hides at the focus
    // change that follows a menu's command.
    // One note at a time: a second confirmation replaces the first.
    delete anchor->window()->findChild<QLabel*>(QString::fromLatin1(kConfirmationNoteName),
                                                Qt::FindDirectChildrenOnly);
    auto* note = new QLabel(text, anchor->window(), Qt::ToolTip | Qt::FramelessWindowHint);
    note->setObjectName(QString::fromLatin1(kConfirmationNoteName));
    note->setPalette(QToolTip::palette());
    note->setFrameStyle(QFrame::Box | QFrame::Plain);
    note->setMargin(3);
    note->adjustSize();
    note->move(anchor->mapToGlobal(QPoint(anchor->width() / 4, anchor->height() / 4)));
    note->show();
    QTimer::singleShot(kConfirmationMs, note, &QObject::deleteLater);
}

}  // namespace olv
