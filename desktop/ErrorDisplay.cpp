#include "desktop/ErrorDisplay.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

#include "core/Notices.h"

namespace olv {

QString ApplicationTitle() { return QFileInfo(QCoreApplication::applicationFilePath()).fileName(); }

namespace {

void ShowErrorBox(const std::string& text) {
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), QString::fromStdString(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.exec();
}

}  // namespace

void InstallMessageBoxes() {
    SetErrorDisplay(ShowErrorBox);
    SetMathNoticeHandler(ShowErrorBox);
}

}  // namespace olv
