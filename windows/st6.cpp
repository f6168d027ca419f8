#include "windows/st6.h"

#include "toolkit/Application.h"

TForm3* Form3 = nullptr;

TForm3::TForm3(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Регрессионный анализ и приближение функции к эмпирическим формулам"));
    olv::SetOuterSize(this, 800, 469);
}
