#include "windows/StatisticsLauncher.h"

#include <QFile>
#include <QLabel>
#include <QPixmap>

#include "core/Colours.h"
#include "desktop/ControlLooks.h"
#include "desktop/GuardedHandler.h"
#include "desktop/HomePage.h"
#include "desktop/Keyboard.h"
#include "desktop/Picture.h"
#include "desktop/WindowPlacement.h"
#include "ui_StatisticsLauncher.h"

// The picture is compiled into a static library; this keeps it linked in.
// Q_INIT_RESOURCE names a function of the global namespace.
static void LinkResources() { Q_INIT_RESOURCE(resources); }

namespace olv {
namespace {

// An empty picture when the JPEG cannot be decoded.
QPixmap LauncherPicture() {
    QFile file(QStringLiteral(":/launcher.jpg"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const olv::DecodedPicture picture = olv::DecodeJpeg(file.readAll());
    return picture ? QPixmap::fromImage(picture.image) : QPixmap();
}

}  // namespace

StatisticsLauncher::StatisticsLauncher(QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::StatisticsLauncher>()) {
    LinkResources();

    ui_->setupUi(this);
    olv::SetOuterSize(this, 555, 314);
    olv::CentreOnFirstShow(this);
    olv::SetBackground(ui_->ClientArea, olv::clActiveBorder);

    // Decoded when first shown: the launcher may never be opened.
    olv::OnFirstShow(this, [this] { ui_->Image1->setPixmap(LauncherPicture()); });
    ui_->Image1->setAccessibleName(QStringLiteral("Рисунок: череп человека"));
    // Looks like the main window's web link, but it is plain text: no handler.
    ui_->Label3->setText(QString::fromLatin1(olv::kHomePageText));

    // Every label is italic, in the window's sans-serif family.
    struct LabelLook {
        QLabel* label;
        olv::LabelFont font;
        olv::Colour colour;
    };
    const LabelLook looks[] = {
        {ui_->Label1, {19, true, true, false}, olv::clLime},
        {ui_->Label2, {16, false, true, false}, olv::clBlue},
        {ui_->Label3, {13, false, true, true}, olv::clBlue},
        {ui_->Label4, {13, false, true, false}, olv::clBlue},
        {ui_->Label5, {16, false, true, false}, olv::clBlue},
    };
    for (const LabelLook& look : looks) {
        olv::SetLabelFont(look.label, look.font);
        olv::SetTextColour(look.label, look.colour);
    }
    olv::SetBackground(ui_->Label5, olv::clInactiveBorder);
    // Measured when first shown: a hidden window needs no text laid out.
    olv::OnFirstShow(this, [this] { olv::FitLabelsToText(this); });

    olv::OpenMenuBarByKeyboard(ui_->MainMenu1);
    olv::ShowKeyboardFocusOnOpen(this);
    connect(ui_->N2, &QAction::triggered, this,
            [this] { olv::RunGuarded([this] { ShowBasicStatistics(); }); });
    connect(ui_->N3, &QAction::triggered, this,
            [this] { olv::RunGuarded([this] { ShowRegression(); }); });
}

StatisticsLauncher::~StatisticsLauncher() = default;

void StatisticsLauncher::SetAnalysisWindows(QWidget* basicStatistics, QWidget* regression) {
    basicStatistics_ = basicStatistics;
    regression_ = regression;
}

void StatisticsLauncher::ShowBasicStatistics() {
    if (basicStatistics_) olv::ShowInFront(basicStatistics_);
}

void StatisticsLauncher::ShowRegression() {
    if (regression_) olv::ShowInFront(regression_);
}

}  // namespace olv
