/*
 * Turns whatever an event handler throws into a call to ShowError, and supplies the modal box that
 * shows such errors and the math notices. The box comes into use once InstallMessageBoxes has
 * registered it.
 */
#include "toolkit/ErrorDisplay.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <exception>

#include "toolkit/Exception.h"
#include "toolkit/Notices.h"

namespace olv {

void RunGuarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const Exception& e) {
        ShowError(e.Message());
    } catch (const std::exception& e) {
        ShowError(e.what());
    } catch (...) {
        ShowError("");
    }
}

QString ApplicationTitle() {
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

namespace {

void ShowErrorBox(const std::string& text) {
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), QString::fromStdString(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("ErrorBox"));
    // Blocks until the box is closed, so a failed handler's RunGuarded returns only then.
    box.exec();
}

}  // namespace

void InstallMessageBoxes() {
    SetErrorDisplay(ShowErrorBox);
    SetMathNoticeHandler(ShowErrorBox);
}

}  // namespace olv
