#include "toolkit/Application.h"

#include <QApplication>
#include <QLocale>

#include "core/Conversions.h"
#include "toolkit/Accessibility.h"
#include "toolkit/ErrorDisplay.h"
#include "toolkit/HintTracker.h"
#include "toolkit/PromptDialog.h"
#include "toolkit/Translation.h"
#include "toolkit/WindowFont.h"

namespace olv {

void ApplyWindowFont(QApplication& app) {
    // Without a class name this also drops the per-class fonts a desktop's
    // platform theme gives menus, labels, buttons and the rest.
    app.setFont(WindowFont());
    if (!WindowFontInstalled())
        qWarning(
            "The window font %s is not installed (Debian package fonts-liberation2); "
            "texts may not fit their controls.",
            qPrintable(kWindowFontFamily));
}

void SetUpApplication(QApplication& app) {
    ApplyWindowFont(app);
    InstallAccessibility();
    SetDecimalSeparator(QLocale::system().decimalPoint().toStdString());
    InstallQtTranslation(app);
    InstallPromptDialog();
    InstallMessageBoxes();
    HintTracker::Instance();
}

}  // namespace olv
