#include "windows/RegressionWindow.h"

#include <qcustomplot.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <utility>

#include "analyses/RegressionAnalysis.h"
#include "chart/Chart.h"
#include "core/Colours.h"
#include "desktop/Accessibility.h"
#include "desktop/ControlLooks.h"
#include "desktop/GuardedHandler.h"
#include "desktop/HomePage.h"
#include "desktop/Keyboard.h"
#include "desktop/WindowPlacement.h"
#include "memo/Memo.h"
#include "memo/MemoView.h"
#include "ui_RegressionWindow.h"

namespace olv {

RegressionWindow::RegressionWindow(olv::Prompt& prompt, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::RegressionWindow>()), prompt_(prompt) {
    ui_->setupUi(this);
    olv::ExposeAsFrame(this);
    olv::SetOuterSize(this, 800, 469);
    olv::CentreOnFirstShow(this);

    ui_->Memo1->SetLines({QString()});
    ui_->Memo2->SetLines({QString()});
    ui_->Memo3->SetLines({});
    ui_->Memo4->SetLines({QString()});
    // The moments and the fits keep a line to a row; the conclusions break between words.
    for (olv::Memo* memo : {ui_->Memo1, ui_->Memo2, ui_->Memo3}) memo->KeepOneRowPerLine();

    ui_->Label5->setText(QStringLiteral("Olvestra, 2026"));
    // Looks like a link, but it is plain text: no click action.
    ui_->Label6->setText(QString::fromLatin1(olv::kHomePageText));
    // The credit labels: 13 pixels, blue, italic; the address underlined.
    olv::SetLabelFont(ui_->Label5, {13, false, true, false});
    olv::SetLabelFont(ui_->Label6, {13, false, true, true});
    olv::SetTextColour(ui_->Label5, olv::clBlue);
    olv::SetTextColour(ui_->Label6, olv::clBlue);
    // Measured when first shown: a hidden window needs no text laid out.
    olv::OnFirstShow(this, [this] { olv::FitLabelsToText(this); });

    ui_->Chart1->SetUp(QStringLiteral("Зависимость X от Y"), olv::BackWall::Clear);
    ui_->Chart2->SetUp(QStringLiteral("График зависимости X от Y"), olv::BackWall::Clear);
    using olv::SeriesKind;
    // Created in the order they are drawn and listed in the legends.
    data_ = ui_->Chart1->AddSeries(QStringLiteral("Series1"), SeriesKind::FastLine,
                                   QStringLiteral("график y(x)"), olv::clRed);
    lineCurve_ = ui_->Chart1->AddSeries(QStringLiteral("Series2"), SeriesKind::FastLine,
                                        QStringLiteral("f(x)=ax+b"), olv::clGreen);
    curves_[olv::kFormulaReciprocal] =
        ui_->Chart1->AddSeries(QStringLiteral("Series5"), SeriesKind::FastLine,
                               QStringLiteral("f(x)=1/(ax+b)"), olv::clYellow);
    curves_[olv::kFormulaHyperbola] = ui_->Chart1->AddSeries(
        QStringLiteral("Series6"), SeriesKind::FastLine, QStringLiteral("f(x)=b+a/x"), olv::clBlue);
    curves_[olv::kFormulaRational] =
        ui_->Chart1->AddSeries(QStringLiteral("Series4"), SeriesKind::FastLine,
                               QStringLiteral("f(x)=x/(ax+b)"), olv::clWhite);
    dataLine_ = ui_->Chart2->AddSeries(QStringLiteral("Series3"), SeriesKind::Line,
                                       QStringLiteral("f(x)=y "), olv::clRed);
    curves_[olv::kFormulaPower] = ui_->Chart2->AddSeries(
        QStringLiteral("Series7"), SeriesKind::FastLine, QStringLiteral("b*aEx"), olv::clGreen);
    curves_[olv::kFormulaExponential] = ui_->Chart2->AddSeries(
        QStringLiteral("Series8"), SeriesKind::FastLine, QStringLiteral("b*eEax"), olv::clBlue);

    // The window opens with the keyboard on its start button, drawn as the default.
    ui_->Button1->setFocus();
    olv::ShowKeyboardFocusOnOpen(this, ui_->Button1);
    connect(ui_->Button1, &QPushButton::clicked, this,
            [this] { olv::RunGuarded([this] { RunAnalysis(); }); });
}

RegressionWindow::~RegressionWindow() = default;

void RegressionWindow::RunAnalysis() {
    olv::BeginRun({ui_->Chart1, ui_->Chart2});
    olv::RegressionOutput out;
    using Out = olv::RegressionOutput;
    const std::pair<olv::LineSink Out::*, olv::Memo*> memos[] = {
        {&Out::xMoments, ui_->Memo1},
        {&Out::yMoments, ui_->Memo2},
        {&Out::fits, ui_->Memo3},
    };
    for (const auto& [field, memo] : memos) out.*field = olv::LinesInto(memo);
    const std::pair<olv::PointSink Out::*, olv::ChartSeries*> series[] = {
        {&Out::data, data_},
        {&Out::dataLine, dataLine_},
        {&Out::lineCurve, lineCurve_},
    };
    for (const auto& [field, onto] : series) out.*field = olv::PointsOnto(onto);
    for (std::size_t formula = 0; formula < olv::kFormulaCount; ++formula)
        out.curves[formula] = olv::PointsOnto(curves_[formula]);
    olv::RunRegressionAnalysis(prompt_, out);
}

}  // namespace olv
