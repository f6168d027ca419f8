#include "windows/st5.h"

#include "toolkit/Application.h"

TForm2s* Form2s = nullptr;

TForm2s::TForm2s(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Нахождение основных статистических параметров генеральной совокупности"));
    olv::SetOuterSize(this, 798, 583);
}
