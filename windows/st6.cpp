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
#include "toolkit/Colours.h"
#include "toolkit/ErrorDisplay.h"
#include "toolkit/HomePage.h"
#include "toolkit/Memo.h"
#include "ui_st6.h"

TForm3* Form3 = nullptr;

namespace {

// The credit labels: 13 pixels, blue, italic.
void SetCreditLook(QLabel* label, bool underline) {
    QFont font = label->font();
    font.setPixelSize(13);
    font.setItalic(true);
    font.setUnderline(underline);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, olv::ToQColor(olv::clBlue));
    label->setPalette(palette);
}

// A chart whose back wall is clear: the window's colour shows through.
void SetUpClearChart(QCustomPlot* chart, const QString& title) {
    olv::SetUpChart(chart, title);
    chart->axisRect()->setBackground(Qt::NoBrush);
}

olv::LineSink MemoSink(QPlainTextEdit* memo) {
    return [memo](const std::string& line) { olv::AppendLine(memo, line); };
}

olv::PointSink SeriesSink(olv::ChartSeries* series) {
    return [series](double value, const std::string& label, olv::Colour colour) {
        olv::AppendPoint(series, value, label, colour);
    };
}

}  // namespace

TForm3::TForm3(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::TForm3>()) {
    ui_->setupUi(this);
    olv::SetOuterSize(this, 800, 469);
    olv::CentreOnFirstShow(this);

    olv::SetMemoLines(ui_->Memo1, {QString()});
    olv::SetMemoLines(ui_->Memo2, {QString()});
    olv::SetMemoLines(ui_->Memo3, {});
    olv::SetMemoLines(ui_->Memo4, {QString()});

    ui_->Label5->setText(QStringLiteral("Olvestra, 2026"));
    // Looks like a link, but it is plain text: no click action.
    ui_->Label6->setText(QString::fromLatin1(olv::kHomePageText));
    SetCreditLook(ui_->Label5, false);
    SetCreditLook(ui_->Label6, true);
    // Labels size to their text, as the designed ones do: the substitute
    // sans-serif font is wider than the one their sizes were measured in.
    for (QLabel* label :
         {ui_->Label1, ui_->Label2, ui_->Label3, ui_->Label4, ui_->Label5, ui_->Label6})
        label->resize(label->size().expandedTo(label->sizeHint()));

    SetUpClearChart(ui_->Chart1, QStringLiteral("Зависимость X от Y"));
    SetUpClearChart(ui_->Chart2, QStringLiteral("График зависимости X от Y"));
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
        const olv::PairedSample sample = olv::EnterPairedSample();
        olv::RegressionOutput out;
        out.xMoments = MemoSink(ui_->Memo1);
        out.yMoments = MemoSink(ui_->Memo2);
        out.fits = MemoSink(ui_->Memo3);
        out.data = SeriesSink(Series1);
        out.dataLine = SeriesSink(Series3);
        out.lineCurve = SeriesSink(Series2);
        out.curves[olv::kCurveReciprocal] = SeriesSink(Series5);
        out.curves[olv::kCurveHyperbola] = SeriesSink(Series6);
        out.curves[olv::kCurveRational] = SeriesSink(Series4);
        out.curves[olv::kCurvePower] = SeriesSink(Series7);
        out.curves[olv::kCurveExponential] = SeriesSink(Series8);
        olv::RunRegression(sample, out);
    });
}
