/*
 * Builds a bare window with a title and an outer size.
 */
#include "windows/Unit1.h"

#include "toolkit/Application.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Olvestra v 1.0"));
    olv::SetOuterSize(this, 778, 554);
}
