#include "windows/RegressionWindow.h"

#include <qcustomplot.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <array>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

#include "analyses/RegressionAnalysis.h"
#include "chart/Chart.h"
#include "core/Colours.h"
#include "desktop/Accessibility.h"
#include "desktop/Confirmation.h"
#include "desktop/ControlLooks.h"
#include "desktop/GuardedHandler.h"
#include "desktop/HomePage.h"
#include "desktop/Keyboard.h"
#include "desktop/WindowPlacement.h"
#include "memo/Memo.h"
#include "memo/MemoView.h"
#include "ui_RegressionWindow.h"
#include "windows/RunLines.h"

namespace olv {
namespace {

// One series of the window: its chart (0: Chart1, 1: Chart2), objectName,
// legend title, kind and legend colour.
struct SeriesLook {
    std::size_t chart;
    const char* name;
    const char* title;
    SeriesKind kind;
    Colour colour;
};

constexpr SeriesLook kDataSeries = {0, "Series1", "график y(x)", SeriesKind::FastLine, clRed};
constexpr SeriesLook kLineSeries = {0, "Series2", "f(x)=ax+b", SeriesKind::FastLine, clGreen};
constexpr SeriesLook kDataLineSeries = {1, "Series3", "f(x)=y ", SeriesKind::Line, clRed};

// The curve of each formula, beside the formulas' own tables
// (stats/EmpiricalFormulas.cpp, analyses/RegressionAnalysis.cpp): a row per
// Formula, tagged with it, in its order.
struct FormulaCurve {
    Formula formula;
    SeriesLook look;
};
constexpr FormulaCurve kFormulaCurveRows[] = {
    {kFormulaReciprocal, {0, "Series5", "f(x)=1/(ax+b)", SeriesKind::FastLine, clYellow}},
    {kFormulaHyperbola, {0, "Series6", "f(x)=b+a/x", SeriesKind::FastLine, clBlue}},
    {kFormulaRational, {0, "Series4", "f(x)=x/(ax+b)", SeriesKind::FastLine, clWhite}},
    {kFormulaPower, {1, "Series7", "b*aEx", SeriesKind::FastLine, clGreen}},
    {kFormulaExponential, {1, "Series8", "b*eEax", SeriesKind::FastLine, clBlue}},
};
static_assert(std::size(kFormulaCurveRows) == kFormulaCount, "every formula has its curve");

// The rows as an array indexed by Formula, built only if each row stands at its formula.
constexpr std::array<SeriesLook, kFormulaCount> CurvesByFormula() {
    std::array<SeriesLook, kFormulaCount> looks{};
    for (std::size_t k = 0; k < kFormulaCount; ++k) {
        if (kFormulaCurveRows[k].formula != k) throw "a formula's curve stands out of its place";
        looks[k] = kFormulaCurveRows[k].look;
    }
    return looks;
}
constexpr std::array<SeriesLook, kFormulaCount> kFormulaCurves = CurvesByFormula();

ChartSeries* AddSeriesFrom(const std::array<Chart*, 2>& charts, const SeriesLook& look) {
    return charts[look.chart]->AddSeries(QString::fromUtf8(look.name), look.kind,
                                         QString::fromUtf8(look.title), look.colour);
}

// A block of Memo3 as a run writes it: its r, a and b, its name, a rule.
constexpr qsizetype kBlockLines = 5;

}  // namespace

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
    // No run writes the conclusions' memo: it is the user's, for notes.
    ui_->Memo4->LetUserWrite();
    fits_ = std::make_unique<RunLines>(std::vector<Memo*>{ui_->Memo3});
    ui_->Memo3->AddMenuAction(
        QStringLiteral("Копировать как таблицу"), QStringLiteral("CopyAsTable"), [this] {
            CopyTable(CoefficientTable());
            ShowConfirmation(ui_->Memo3, QStringLiteral("Таблица скопирована в буфер обмена"));
        });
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
    const std::array<olv::Chart*, 2> charts = {ui_->Chart1, ui_->Chart2};
    // Created in the order they are drawn and listed in the legends: the data
    // and the straight line first, then the formulas' curves in their order.
    data_ = AddSeriesFrom(charts, kDataSeries);
    lineCurve_ = AddSeriesFrom(charts, kLineSeries);
    dataLine_ = AddSeriesFrom(charts, kDataLineSeries);
    for (std::size_t formula = 0; formula < olv::kFormulaCount; ++formula)
        curves_[formula] = AddSeriesFrom(charts, kFormulaCurves[formula]);

    // The window opens with the keyboard on its start button, drawn as the default.
    ui_->Button1->setFocus();
    olv::ShowKeyboardFocusOnOpen(this, ui_->Button1);
    connect(ui_->Button1, &QPushButton::clicked, this,
            [this] { olv::RunGuarded([this] { RunAnalysis(); }); });
}

RegressionWindow::~RegressionWindow() = default;

CopiedTable RegressionWindow::CoefficientTable() const {
    CopiedTable table;
    table.rows.push_back({QStringLiteral("Зависимость"), QStringLiteral("r"), QStringLiteral("a"),
                          QStringLiteral("b")});
    table.headerRows = 1;
    for (const QList<QStringList>& run : fits_->Texts()) {
        const QStringList& lines = run.front();
        if (lines.isEmpty()) continue;
        if (table.rows.size() > 1) table.rows.push_back({});
        for (qsizetype first = 0; first < lines.size(); first += kBlockLines) {
            const QStringList block = lines.mid(first, kBlockLines);
            table.rows.push_back({LineText(block, 3).trimmed(),
                                  LineText(block, 0, QStringLiteral("r=")),
                                  LineText(block, 1, QStringLiteral("a=")),
                                  LineText(block, 2, QStringLiteral("b="))});
        }
    }
    return table;
}

void RegressionWindow::RunAnalysis() {
    olv::BeginRun({ui_->Chart1, ui_->Chart2});
    olv::RegressionOutput out;
    using Out = olv::RegressionOutput;
    const std::pair<olv::LineSink Out::*, olv::Memo*> memos[] = {
        {&Out::xMoments, ui_->Memo1},
        {&Out::yMoments, ui_->Memo2},
    };
    for (const auto& [field, memo] : memos) out.*field = olv::LinesInto(memo);
    // The fits go in through the record the table copy reads.
    fits_->BeginRun();
    out.fits = fits_->Into(ui_->Memo3);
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
