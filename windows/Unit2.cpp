/*
 * Gives the window its title and an outer size, nothing more.
 */
#include "windows/Unit2.h"

#include "toolkit/Application.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Справка"));
    olv::SetOuterSize(this, 418, 165);
}
