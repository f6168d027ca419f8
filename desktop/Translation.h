#pragma once

class QCoreApplication;

namespace olv {

// Installs Qt's own Russian translation ("qtbase_ru" from Qt's translations
// folder), so that the standard context menus and the file dialog speak the
// interface's language. The program's own texts are not translated. Returns
// whether it was found.
bool InstallQtTranslation(QCoreApplication& app);

}  // namespace olv
