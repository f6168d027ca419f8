#include "windows/st4.h"

#include "toolkit/Application.h"

TForms1* Forms1 = nullptr;

TForms1::TForms1(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Quendral"));
    olv::SetOuterSize(this, 555, 314);
}
