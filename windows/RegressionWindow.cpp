#include "windows/RegressionWindow.h"

#include <qcustomplot.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "analyses/RegressionAnalysis.h"
#include "chart/Chart.h"
#include "core/Colours.h"
#include "desktop/Accessibility.h"
#include "desktop/ControlLooks.h"
#include "desktop/GuardedHandler.h"
#include "desktop/HomePage.h"
#include "desktop/WindowPlacement.h"
#include "memo/Memo.h"
#include "memo/MemoView.h"
#include "ui_RegressionWindow.h"

RegressionWindow* Form3 = nullptr;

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
    olv::FitLabelsToText(this);

    ui_->Chart1->SetUp(QStringLiteral("Зависимость X от Y"), olv::BackWall::Clear);
    ui_->Chart2->SetUp(QStringLiteral("График зависимости X от Y"), olv::BackWall::Clear);
    using olv::SeriesKind;
    series1_ = ui_->Chart1->AddSeries(QStringLiteral("Series1"), SeriesKind::FastLine,
                                      QStringLiteral("график y(x)"), olv::clRed);
    series2_ = ui_->Chart1->AddSeries(QStringLiteral("Series2"), SeriesKind::FastLine,
                                      QStringLiteral("f(x)=ax+b"), olv::clGreen);
    series5_ = ui_->Chart1->AddSeries(QStringLiteral("Series5"), SeriesKind::FastLine,
                                      QStringLiteral("f(x)=1/(ax+b)"), olv::clYellow);
    series6_ = ui_->Chart1->AddSeries(QStringLiteral("Series6"), SeriesKind::FastLine,
                                      QStringLiteral("f(x)=b+a/x"), olv::clBlue);
    series4_ = ui_->Chart1->AddSeries(QStringLiteral("Series4"), SeriesKind::FastLine,
                                      QStringLiteral("f(x)=x/(ax+b)"), olv::clWhite);
    series3_ = ui_->Chart2->AddSeries(QStringLiteral("Series3"), SeriesKind::Line,
                                      QStringLiteral("f(x)=y "), olv::clRed);
    series7_ = ui_->Chart2->AddSeries(QStringLiteral("Series7"), SeriesKind::FastLine,
                                      QStringLiteral("b*aEx"), olv::clGreen);
    series8_ = ui_->Chart2->AddSeries(QStringLiteral("Series8"), SeriesKind::FastLine,
                                      QStringLiteral("b*eEax"), olv::clBlue);

    connect(ui_->Button1, &QPushButton::clicked, this,
            [this] { olv::RunGuarded([this] { Button1Click(); }); });
}

RegressionWindow::~RegressionWindow() = default;

void RegressionWindow::Button1Click() {
    olv::BeginRun({ui_->Chart1, ui_->Chart2});
    olv::RegressionOutput out;
    out.xMoments = olv::LinesInto(ui_->Memo1);
    out.yMoments = olv::LinesInto(ui_->Memo2);
    out.fits = olv::LinesInto(ui_->Memo3);
    out.data = olv::PointsOnto(series1_);
    out.dataLine = olv::PointsOnto(series3_);
    out.lineCurve = olv::PointsOnto(series2_);
    out.curves[olv::kFormulaReciprocal] = olv::PointsOnto(series5_);
    out.curves[olv::kFormulaHyperbola] = olv::PointsOnto(series6_);
    out.curves[olv::kFormulaRational] = olv::PointsOnto(series4_);
    out.curves[olv::kFormulaPower] = olv::PointsOnto(series7_);
    out.curves[olv::kFormulaExponential] = olv::PointsOnto(series8_);
    olv::RunRegressionAnalysis(prompt_, out);
}
