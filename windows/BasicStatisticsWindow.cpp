#include "windows/BasicStatisticsWindow.h"

#include <qcustomplot.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "analyses/BasicStatisticsAnalysis.h"
#include "chart/Chart.h"
#include "core/Colours.h"
#include "desktop/Accessibility.h"
#include "desktop/ControlLooks.h"
#include "desktop/EditText.h"
#include "desktop/GuardedHandler.h"
#include "desktop/WindowPlacement.h"
#include "memo/Memo.h"
#include "ui_BasicStatisticsWindow.h"

BasicStatisticsWindow* Form2s = nullptr;

namespace {

// The edit each statistic is written into.
struct EditBinding {
    olv::TextSink olv::BasicStatisticsOutput::*field;
    QLineEdit* Ui::BasicStatisticsWindow::*edit;
};
using Out = olv::BasicStatisticsOutput;
using Edits = Ui::BasicStatisticsWindow;
const EditBinding kEditBindings[] = {
    {&Out::m2, &Edits::Edit1},
    {&Out::m3, &Edits::Edit2},
    {&Out::m4, &Edits::Edit3},
    {&Out::m1, &Edits::Edit4},
    {&Out::M2, &Edits::Edit5},
    {&Out::M3, &Edits::Edit6},
    {&Out::M4, &Edits::Edit7},
    {&Out::mean, &Edits::Edit8},
    {&Out::N, &Edits::Edit9},
    {&Out::D, &Edits::Edit10},
    {&Out::standardDeviation, &Edits::Edit11},
    {&Out::D0, &Edits::Edit12},
    {&Out::A, &Edits::Edit13},
    {&Out::E, &Edits::Edit14},
    {&Out::U3, &Edits::Edit15},
    {&Out::U4, &Edits::Edit16},
    {&Out::MIN, &Edits::Edit17},
    {&Out::MAX, &Edits::Edit18},
};

}  // namespace

BasicStatisticsWindow::BasicStatisticsWindow(olv::Prompt& prompt, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::BasicStatisticsWindow>()), prompt_(prompt) {
    ui_->setupUi(this);
    olv::ExposeAsFrame(this);
    olv::SetOuterSize(this, 798, 583);
    olv::CentreOnFirstShow(this);
    ui_->Memo1->SetLines({QStringLiteral("ВЫВОДЫ:")});
    olv::FitLabelsToText(this);

    ui_->Chart1->SetUp(QStringLiteral("Значения согласно порядковому номеру ввода"),
                       olv::BackWall::Clear);
    ui_->Chart2->SetUp(
        QStringLiteral("                Диаграмма разницы вводимых  и среднего  значения"));
    ui_->Chart3->SetUp(QStringLiteral("Диаграмма (Xi-Xsred)"), olv::BackWall::Clear);

    series1_ =
        ui_->Chart1->AddSeries(QStringLiteral("Series1"), olv::SeriesKind::Line, {}, olv::clRed);
    series2_ =
        ui_->Chart2->AddSeries(QStringLiteral("Series2"), olv::SeriesKind::Bar, {}, olv::clRed);
    series2_->SetMarksVisible(true);
    series3_ =
        ui_->Chart3->AddSeries(QStringLiteral("Series3"), olv::SeriesKind::Line, {}, olv::clRed);

    connect(ui_->Button1, &QPushButton::clicked, this,
            [this] { olv::RunGuarded([this] { Button1Click(); }); });
}

BasicStatisticsWindow::~BasicStatisticsWindow() = default;

void BasicStatisticsWindow::Button1Click() {
    olv::BeginRun({ui_->Chart1, ui_->Chart2, ui_->Chart3});
    olv::BasicStatisticsOutput out;
    out.values = olv::PointsOnto(series1_);
    for (const EditBinding& binding : kEditBindings)
        out.*binding.field = olv::TextInto((*ui_).*binding.edit);
    out.conclusions = olv::LinesInto(ui_->Memo1);
    out.deviationBars = olv::PointsOnto(series2_);
    out.deviationLine = olv::PointsOnto(series3_);
    olv::RunBasicStatistics(prompt_, out);
}
