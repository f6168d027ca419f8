#include "toolkit/Application.h"

#include <QApplication>
#include <QFont>
#include <QLocale>

#include "core/Conversions.h"
#include "toolkit/Accessibility.h"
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
    InstallAccessibility();
    SetDecimalSeparator(QLocale::system().decimalPoint().toStdString());
    InstallPromptDialog();
    InstallMessageBoxes();
    HintTracker::Instance();
}

}  // namespace olv
