#include "desktop/Application.h"

#include <QApplication>
#include <QLocale>

#include "core/Conversions.h"
#include "desktop/Accessibility.h"
#include "desktop/ErrorDisplay.h"
#include "desktop/Keyboard.h"
#include "desktop/Translation.h"
#include "desktop/WindowFont.h"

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
    InstallMessageBoxes();
    OpenContextMenusByKeyboard();
}

}  // namespace olv
