#include "desktop/Confirmation.h"

#include <QLabel>
#include <QStatusBar>
#include <QString>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

#include <algorithm>

namespace olv {
namespace {

// What a status bar shows: a confirmation while one lasts, else the latest
// hint. A child of the bar.
class BarMessages : public QObject {
public:
    explicit BarMessages(QStatusBar* bar) : QObject(bar), bar_(bar) {
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, [this] { EndConfirmation(); });
    }

    static BarMessages* Of(QStatusBar* bar) {
        for (QObject* child : bar->children())
            if (auto* messages = dynamic_cast<BarMessages*>(child)) return messages;
        return new BarMessages(bar);
    }

    void Confirm(const QString& text) {
        confirming_ = true;
        bar_->showMessage(text);
        timer_.start(kConfirmationMs);
    }

    void EndConfirmation() {
        timer_.stop();
        confirming_ = false;
        ShowHint();
    }

    void SetHint(const QString& hint) {
        hint_ = hint;
        if (!confirming_) ShowHint();
    }

private:
    void ShowHint() {
        if (hint_.isEmpty())
            bar_->clearMessage();
        else
            bar_->showMessage(hint_);
    }

    QStatusBar* bar_;
    QTimer timer_;
    QString hint_;
    bool confirming_ = false;
};

QLabel* NoteOf(QWidget* window) {
    return window->findChild<QLabel*>(QString::fromLatin1(kConfirmationNoteName),
                                      Qt::FindDirectChildrenOnly);
}

}  // namespace

void ShowConfirmation(QWidget* anchor, const QString& text) {
    if (anchor == nullptr) return;
    if (auto* bar = anchor->window()->findChild<QStatusBar*>()) {
        BarMessages::Of(bar)->Confirm(text);
        return;
    }
    // A note of its own rather than a tool tip: a tool tip hides at the focus
    // change that follows a menu's command. It lies over the window, within
    // it, and takes no input: a click on it reaches the control under it.
    // One note at a time: a second confirmation replaces the first.
    QWidget* window = anchor->window();
    delete NoteOf(window);
    auto* note = new QLabel(text, window);
    note->setObjectName(QString::fromLatin1(kConfirmationNoteName));
    note->setAttribute(Qt::WA_TransparentForMouseEvents);
    note->setPalette(QToolTip::palette());
    note->setBackgroundRole(QPalette::ToolTipBase);
    note->setForegroundRole(QPalette::ToolTipText);
    note->setAutoFillBackground(true);
    note->setFrameStyle(QFrame::Box | QFrame::Plain);
    note->setMargin(3);
    note->adjustSize();
    const QPoint at = anchor->mapTo(window, QPoint(anchor->width() / 4, anchor->height() / 4));
    note->move(std::clamp(at.x(), 0, std::max(0, window->width() - note->width())),
               std::clamp(at.y(), 0, std::max(0, window->height() - note->height())));
    note->raise();
    note->show();
    QTimer::singleShot(kConfirmationMs, note, &QObject::deleteLater);
}

void ClearConfirmation(QWidget* anchor) {
    if (anchor == nullptr) return;
    if (auto* bar = anchor->window()->findChild<QStatusBar*>())
        BarMessages::Of(bar)->EndConfirmation();
    delete NoteOf(anchor->window());
}

void ShowStatusHint(QStatusBar* bar, const QString& hint) { BarMessages::Of(bar)->SetHint(hint); }

}  // namespace olv
