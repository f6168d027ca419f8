#include "windows/BasicStatisticsWindow.h"

#include <qcustomplot.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#include "analyses/BasicStatisticsAnalysis.h"
#include "chart/Chart.h"
#include "core/Colours.h"
#include "desktop/Accessibility.h"
#include "desktop/Confirmation.h"
#include "desktop/ControlLooks.h"
#include "desktop/EditText.h"
#include "desktop/GuardedHandler.h"
#include "desktop/Keyboard.h"
#include "desktop/WindowPlacement.h"
#include "memo/Memo.h"
#include "ui_BasicStatisticsWindow.h"
#include "windows/RunLines.h"

namespace olv {
namespace {

// Each statistic: the edit it is written into and the label (or two labels,
// one above the other) that names it, in the order of the edits.
struct Result {
    // Pointers to members, because the table is built before a window or an output exists; they
    // are applied to the window's ui object and to the run's output when needed.
    TextSink BasicStatisticsOutput::*field;
    QLineEdit* Ui::BasicStatisticsWindow::*edit;
    QLabel* Ui::BasicStatisticsWindow::*label;
    QLabel* Ui::BasicStatisticsWindow::*labelBelow = nullptr;
};
using Out = BasicStatisticsOutput;
using Controls = Ui::BasicStatisticsWindow;
// D0 takes two labels, so from there on the label numbers run one ahead of the edits: Edit13 goes
// with Label14, Edit18 with Label19.
const Result kResults[] = {
    {&Out::m2, &Controls::Edit1, &Controls::Label1},
    {&Out::m3, &Controls::Edit2, &Controls::Label2},
    {&Out::m4, &Controls::Edit3, &Controls::Label3},
    {&Out::m1, &Controls::Edit4, &Controls::Label4},
    {&Out::M2, &Controls::Edit5, &Controls::Label5},
    {&Out::M3, &Controls::Edit6, &Controls::Label6},
    {&Out::M4, &Controls::Edit7, &Controls::Label7},
    {&Out::mean, &Controls::Edit8, &Controls::Label8},
    {&Out::N, &Controls::Edit9, &Controls::Label9},
    {&Out::D, &Controls::Edit10, &Controls::Label10},
    {&Out::standardDeviation, &Controls::Edit11, &Controls::Label11},
    {&Out::D0, &Controls::Edit12, &Controls::Label12, &Controls::Label13},
    {&Out::A, &Controls::Edit13, &Controls::Label14},
    {&Out::E, &Controls::Edit14, &Controls::Label15},
    {&Out::U3, &Controls::Edit15, &Controls::Label16},
    {&Out::U4, &Controls::Edit16, &Controls::Label17},
    {&Out::MIN, &Controls::Edit17, &Controls::Label18},
    {&Out::MAX, &Controls::Edit18, &Controls::Label19},
};

}  // namespace

BasicStatisticsWindow::BasicStatisticsWindow(olv::Prompt& prompt, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::BasicStatisticsWindow>()), prompt_(prompt) {
    ui_->setupUi(this);
    olv::ExposeAsFrame(this);
    olv::SetOuterSize(this, 798, 583);
    olv::CentreOnFirstShow(this);
    ui_->Memo1->SetLines({QStringLiteral("ВЫВОДЫ:")});
    conclusions_ = std::make_unique<RunLines>(std::vector<Memo*>{ui_->Memo1});
    // Measured when first shown: a hidden window needs no text laid out.
    olv::OnFirstShow(this, [this] { olv::FitLabelsToText(this); });

    ui_->Chart1->SetUp(QStringLiteral("Значения согласно порядковому номеру ввода"),
                       olv::BackWall::Clear);
    ui_->Chart2->SetUp(
        QStringLiteral("                Диаграмма разницы вводимых  и среднего  значения"));
    ui_->Chart3->SetUp(QStringLiteral("Диаграмма (Xi-Xsred)"), olv::BackWall::Clear);

    values_ =
        ui_->Chart1->AddSeries(QStringLiteral("Series1"), olv::SeriesKind::Line, {}, olv::clRed);
    deviationBars_ =
        ui_->Chart2->AddSeries(QStringLiteral("Series2"), olv::SeriesKind::Bar, {}, olv::clRed);
    deviationBars_->SetMarksVisible(true);
    deviationLine_ =
        ui_->Chart3->AddSeries(QStringLiteral("Series3"), olv::SeriesKind::Line, {}, olv::clRed);

    // The window opens with the keyboard on its start button, drawn as the default.
    ui_->Button1->setFocus();
    olv::ShowKeyboardFocusOnOpen(this, ui_->Button1);
    connect(ui_->Button1, &QPushButton::clicked, this,
            [this] { olv::RunGuarded([this] { RunAnalysis(); }); });

    // The copy command: on the window's background (and the labels on it),
    // and after the standard commands of each edit's own menu.
    auto* copy = new QAction(kCopyResultsText, this);
    copy->setObjectName(QStringLiteral("CopyResults"));
    connect(copy, &QAction::triggered, this, [this] { RunGuarded([this] { CopyResults(); }); });
    addAction(copy);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    for (const Result& result : kResults) {
        QLineEdit* edit = (*ui_).*result.edit;
        // Only runs write the results: no key or paste changes them.
        edit->setReadOnly(true);
        edit->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(edit, &QWidget::customContextMenuRequested, edit, [edit, copy](const QPoint& at) {
            QMenu* menu = edit->createStandardContextMenu();
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->addSeparator();
            menu->addAction(copy);
            menu->popup(edit->mapToGlobal(at));
        });
    }
}

BasicStatisticsWindow::~BasicStatisticsWindow() = default;

CopiedTable BasicStatisticsWindow::ResultsTable() const {
    CopiedTable table;
    for (const Result& result : kResults) {
        QString label = ((*ui_).*result.label)->text();
        if (result.labelBelow) label += QLatin1Char(' ') + ((*ui_).*result.labelBelow)->text();
        table.rows.push_back({label, ((*ui_).*result.edit)->text()});
    }
    QStringList conclusion{ui_->Memo1->accessibleName()};
    if (shownRun_ >= 0) conclusion += conclusions_->Texts()[shownRun_].front();
    table.rows.push_back(conclusion);
    return table;
}

void BasicStatisticsWindow::CopyResults() {
    CopyTable(ResultsTable());
    // Beside the control the menu was opened on, where the user looks.
    QWidget* focus = QApplication::focusWidget();
    ShowConfirmation(focus && isAncestorOf(focus) ? focus : this,
                     QStringLiteral("Результаты скопированы"));
}

void BasicStatisticsWindow::RunAnalysis() {
    BeginRun({ui_->Chart1, ui_->Chart2, ui_->Chart3});
    BasicStatisticsOutput out;
    conclusions_->BeginRun();
    const int run = conclusions_->RunCount() - 1;
    // The first result a run writes makes it the run the edits show.
    for (const Result& result : kResults)
        out.*result.field = [this, run,
                             into = TextInto((*ui_).*result.edit)](const std::string& text) {
            shownRun_ = run;
            into(text);
        };
    out.conclusions = conclusions_->Into(ui_->Memo1);
    const std::pair<PointSink Out::*, ChartSeries*> series[] = {
        {&Out::values, values_},
        {&Out::deviationBars, deviationBars_},
        {&Out::deviationLine, deviationLine_},
    };
    for (const auto& [field, onto] : series) out.*field = PointsOnto(onto);
    RunBasicStatistics(prompt_, out);
}

}  // namespace olv
