#include "windows/st4.h"

#include <QFile>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPixmap>

#include "toolkit/Application.h"
#include "toolkit/ChartSeries.h"
#include "toolkit/Colours.h"
#include "toolkit/ErrorDisplay.h"
#include "toolkit/HomePage.h"
#include "toolkit/Picture.h"
#include "ui_st4.h"
#include "windows/st5.h"
#include "windows/st6.h"

TForms1* Forms1 = nullptr;

namespace {

struct LabelLook {
    QLabel* label;
    int pixelHeight;
    bool bold;
    bool underline;
    olv::Colour colour;
};

void SetBackground(QWidget* widget, olv::Colour colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, olv::ToQColor(colour));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// Labels are all italic, in the window's sans-serif family.
void SetLook(const LabelLook& look) {
    QFont font = look.label->font();
    font.setPixelSize(look.pixelHeight);
    font.setBold(look.bold);
    font.setItalic(true);
    font.setUnderline(look.underline);
    look.label->setFont(font);
    QPalette palette = look.label->palette();
    palette.setColor(QPalette::WindowText, olv::ToQColor(look.colour));
    look.label->setPalette(palette);
    // The designed widths fit the designed font; where the system's font is
    // wider, the label grows to the right so that its text is not cut off.
    const int needed = look.label->sizeHint().width();
    if (needed > look.label->width()) look.label->resize(needed, look.label->height());
}

// An empty picture when the JPEG cannot be decoded.
QPixmap LauncherPicture() {
    QFile file(QStringLiteral(":/launcher.jpg"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const olv::DecodedPicture picture = olv::DecodeJpeg(file.readAll());
    return picture ? QPixmap::fromImage(picture.image) : QPixmap();
}

void ShowInFront(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

TForms1::TForms1(QWidget* parent) : QMainWindow(parent), ui_(std::make_unique<Ui::TForms1>()) {
    // The picture is compiled into a static library; this keeps it linked in.
    Q_INIT_RESOURCE(resources);

    ui_->setupUi(this);
    olv::SetOuterSize(this, 555, 314);
    olv::CentreOnFirstShow(this);
    SetBackground(ui_->ClientArea, olv::clActiveBorder);

    ui_->Image1->setPixmap(LauncherPicture());
    // Looks like the main window's web link, but it is plain text: no handler.
    ui_->Label3->setText(QString::fromLatin1(olv::kHomePageText));

    const LabelLook looks[] = {
        {ui_->Label1, 19, true, false, olv::clLime},
        {ui_->Label2, 16, false, false, olv::clBlue},
        {ui_->Label3, 13, false, true, olv::clBlue},
        {ui_->Label4, 13, false, false, olv::clBlue},
        {ui_->Label5, 16, false, false, olv::clBlue},
    };
    for (const LabelLook& look : looks) SetLook(look);
    SetBackground(ui_->Label5, olv::clInactiveBorder);

    connect(ui_->N2, &QAction::triggered, this, [this] { olv::RunGuarded([this] { N2Click(); }); });
    connect(ui_->N3, &QAction::triggered, this, [this] { olv::RunGuarded([this] { N3Click(); }); });
}

TForms1::~TForms1() = default;

void TForms1::N2Click() { ShowInFront(Form2s); }

void TForms1::N3Click() { ShowInFront(Form3); }
