#include "toolkit/Application.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QLocale>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include "toolkit/Conversions.h"
#include "toolkit/ErrorDisplay.h"
#include "toolkit/HintTracker.h"
#include "toolkit/PromptDialog.h"

namespace olv {

void ApplyWindowFont(QApplication& app) {
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    app.setFont(font);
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
