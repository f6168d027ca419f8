#include "toolkit/Application.h"

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include "toolkit/Conversions.h"
#include "toolkit/ErrorDisplay.h"
#include "toolkit/HintTracker.h"
#include "toolkit/PromptDialog.h"
#include "toolkit/WindowFont.h"

namespace olv {

void ApplyWindowFont(QApplication& app) {
    // Without a class name this also drops the per-class fonts a desktop's
    // platform theme gives menus, labels, buttons and the rest.
    app.setFont(WindowFont());
    if (!WindowFontInstalled())
        qWarning("The window font %s is not installed (Debian package fonts-liberation2); "
                 "texts may not fit their controls.",
                 qPrintable(kWindowFontFamily));
}

void SetUpApplication(QApplication& app) {
    ApplyWindowFont(app);
    SetDecimalSeparator(QLocale::system().decimalPoint().toStdString());
    InstallPromptDialog();
    InstallMessageBoxes();
    HintTracker::Instance();
}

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

}  // namespace olv
