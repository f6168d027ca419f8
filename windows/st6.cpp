/*
 * Connects a form with four memos and two charts to a regression computed elsewhere. The
 * constructor creates the eight series and keeps their pointers. A click first collects the pairs,
 * then fills an output structure with a destination for each kind of result, and last passes both
 * to the calculation. Nothing is computed here, so what this code must keep right is which result
 * goes to which memo or series.
 */
#include "windows/st6.h"

#include <qcustomplot.h>

#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <string>

#include "stats/EmpiricalFormulas.h"
#include "toolkit/Application.h"
#include "toolkit/ChartSeries.h"
#include "toolkit/Controls.h"
#include "toolkit/Colours.h"
#include "toolkit/ErrorDisplay.h"
#include "toolkit/HomePage.h"
#include "toolkit/Memo.h"
#include "ui_st6.h"

// Must point to a window before the launcher's menu opens it, as that handler does not check for
// null.
TForm3* Form3 = nullptr;

TForm3::TForm3(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::TForm3>()) {
    ui_->setupUi(this);
    olv::SetOuterSize(this, 800, 469);
    olv::CentreOnFirstShow(this);

    // A list holding one empty string is one blank line, while the empty list given to Memo3 has
    // no lines at all.
    olv::SetMemoLines(ui_->Memo1, {QString()});
    olv::SetMemoLines(ui_->Memo2, {QString()});
    olv::SetMemoLines(ui_->Memo3, {});
    olv::SetMemoLines(ui_->Memo4, {QString()});

    ui_->Label5->setText(QStringLiteral("Olvestra, 2026"));
    // Looks like a link, but it is plain text: no click action.
    ui_->Label6->setText(QString::fromLatin1(olv::kHomePageText));
    // The credit labels: 13 pixels, blue, italic; the address underlined.
    olv::SetLabelFont(ui_->Label5, {13, false, true, false});
    olv::SetLabelFont(ui_->Label6, {13, false, true, true});
    olv::SetTextColour(ui_->Label5, olv::clBlue);
    olv::SetTextColour(ui_->Label6, olv::clBlue);
    // Comes after the texts and fonts are set, since both decide how wide a label must be.
    olv::FitLabelsToText(this);

    olv::SetUpChart(ui_->Chart1, QStringLiteral("Зависимость X от Y"), olv::BackWall::Clear);
    olv::SetUpChart(ui_->Chart2, QStringLiteral("График зависимости X от Y"), olv::BackWall::Clear);
    using olv::SeriesKind;
    Series1 = olv::AddSeries(ui_->Chart1, QStringLiteral("Series1"), SeriesKind::FastLine,
                             QStringLiteral("график y(x)"), olv::clRed);
    Series2 = olv::AddSeries(ui_->Chart1, QStringLiteral("Series2"), SeriesKind::FastLine,
                             QStringLiteral("f(x)=ax+b"), olv::clGreen);
    Series5 = olv::AddSeries(ui_->Chart1, QStringLiteral("Series5"), SeriesKind::FastLine,
                             QStringLiteral("f(x)=1/(ax+b)"), olv::clYellow);
    Series6 = olv::AddSeries(ui_->Chart1, QStringLiteral("Series6"), SeriesKind::FastLine,
                             QStringLiteral("f(x)=b+a/x"), olv::clBlue);
    Series4 = olv::AddSeries(ui_->Chart1, QStringLiteral("Series4"), SeriesKind::FastLine,
                             QStringLiteral("f(x)=x/(ax+b)"), olv::clWhite);
    // The entered pairs appear on both charts: here as a Line, and in Series1 on Chart1 as a
    // FastLine.
    Series3 = olv::AddSeries(ui_->Chart2, QStringLiteral("Series3"), SeriesKind::Line,
                             QStringLiteral("f(x)=y "), olv::clRed);
    Series7 = olv::AddSeries(ui_->Chart2, QStringLiteral("Series7"), SeriesKind::FastLine,
                             QStringLiteral("b*aEx"), olv::clGreen);
    Series8 = olv::AddSeries(ui_->Chart2, QStringLiteral("Series8"), SeriesKind::FastLine,
                             QStringLiteral("b*eEax"), olv::clBlue);

    connect(ui_->Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
}

TForm3::~TForm3() = default;

void TForm3::Button1Click() {
    olv::RunGuarded([this] {
        // Entry comes first, so an exception during it leaves the memos and charts untouched.
        const olv::PairedSample sample = olv::EnterPairedSample();
        olv::RegressionOutput out;
        out.xMoments = olv::LinesInto(ui_->Memo1);
        out.yMoments = olv::LinesInto(ui_->Memo2);
        out.fits = olv::LinesInto(ui_->Memo3);
        out.data = olv::PointsOnto(Series1);
        out.dataLine = olv::PointsOnto(Series3);
        out.lineCurve = olv::PointsOnto(Series2);
        // Series numbers follow neither the curve order nor the charts, so match each constant to
        // its series by the caption given in the constructor. The hyperbola, for example, goes to
        // Series6, captioned b+a/x: with a=2 and b=1 it passes through 1.5 at x=4.
        out.curves[olv::kCurveReciprocal] = olv::PointsOnto(Series5);
        out.curves[olv::kCurveHyperbola] = olv::PointsOnto(Series6);
        out.curves[olv::kCurveRational] = olv::PointsOnto(Series4);
        out.curves[olv::kCurvePower] = olv::PointsOnto(Series7);
        out.curves[olv::kCurveExponential] = olv::PointsOnto(Series8);
        olv::RunRegression(sample, out);
    });
}
