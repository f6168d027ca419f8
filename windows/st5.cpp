/*
 * Turns one click into a complete run over a sample: entry, moments, edits, conclusion, charts. A
 * first pass over the values plots them and feeds the accumulator, whose finished moments supply
 * everything that follows. The deviations need a second pass, because the mean is known only once
 * the first has ended. The steps share one guarded handler, so an exception in one skips the rest
 * and leaves what is already written on screen.
 */
#include "windows/st5.h"

#include <qcustomplot.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <cstddef>
#include <string>

#include "stats/SampleEntry.h"
#include "stats/SampleMoments.h"
#include "toolkit/Application.h"
#include "toolkit/ChartSeries.h"
#include "toolkit/Controls.h"
#include "toolkit/Colours.h"
#include "toolkit/Conversions.h"
#include "toolkit/ErrorDisplay.h"
#include "toolkit/FloatFaults.h"
#include "toolkit/Memo.h"
#include "ui_st5.h"

// The constructor does not set this pointer. The launcher's menu handler calls through it
// unchecked, so it must point to a window before that menu is used.
TForm2s* Form2s = nullptr;

namespace {

using olv::SampleMoments;

// The edits in the order a run writes them, each with the text of its field.
// The standard deviation is taken when its edit is written, not before.
struct EditRow {
    // A pointer to a member, not to a widget, so the table can exist before any window does; the
    // run applies it to its own form.
    QLineEdit* Ui::TForm2s::*edit;
    std::string (*text)(const SampleMoments&);
};

std::string Number(long double value) { return olv::NumberToText(value); }

// Row order is the order of writing. If the standard deviation throws, the nine edits above it
// already hold new values, while it and those below keep their old text. The mean m1 appears
// twice, in Edit4 and Edit8.
const EditRow kEditRows[] = {
    {&Ui::TForm2s::Edit13, [](const SampleMoments& m) { return Number(m.A); }},
    {&Ui::TForm2s::Edit14, [](const SampleMoments& m) { return Number(m.E); }},
    {&Ui::TForm2s::Edit1, [](const SampleMoments& m) { return Number(m.m2); }},
    {&Ui::TForm2s::Edit12, [](const SampleMoments& m) { return Number(m.D0); }},
    {&Ui::TForm2s::Edit15, [](const SampleMoments& m) { return Number(m.U3); }},
    {&Ui::TForm2s::Edit16, [](const SampleMoments& m) { return Number(m.U4); }},
    {&Ui::TForm2s::Edit2, [](const SampleMoments& m) { return Number(m.m3); }},
    {&Ui::TForm2s::Edit3, [](const SampleMoments& m) { return Number(m.m4); }},
    {&Ui::TForm2s::Edit4, [](const SampleMoments& m) { return Number(m.m1); }},
    {&Ui::TForm2s::Edit11,
     [](const SampleMoments& m) { return Number(olv::StandardDeviation(m)); }},
    {&Ui::TForm2s::Edit5, [](const SampleMoments& m) { return Number(m.M2); }},
    {&Ui::TForm2s::Edit10, [](const SampleMoments& m) { return Number(m.D); }},
    {&Ui::TForm2s::Edit6, [](const SampleMoments& m) { return Number(m.M3); }},
    {&Ui::TForm2s::Edit9, [](const SampleMoments& m) { return olv::IntegerToText(m.N); }},
    {&Ui::TForm2s::Edit7, [](const SampleMoments& m) { return Number(m.M4); }},
    {&Ui::TForm2s::Edit8, [](const SampleMoments& m) { return Number(m.m1); }},
    {&Ui::TForm2s::Edit17, [](const SampleMoments& m) { return Number(m.MIN); }},
    {&Ui::TForm2s::Edit18, [](const SampleMoments& m) { return Number(m.MAX); }},
};

}  // namespace

TForm2s::TForm2s(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::TForm2s>()) {
    ui_->setupUi(this);
    olv::SetOuterSize(this, 798, 583);
    olv::CentreOnFirstShow(this);
    olv::SetMemoLines(ui_->Memo1, {QStringLiteral("ВЫВОДЫ:")});
    olv::FitLabelsToText(this);

    olv::SetUpChart(ui_->Chart1, QStringLiteral("Значения согласно порядковому номеру ввода"),
                    olv::BackWall::Clear);
    olv::SetUpChart(
        ui_->Chart2,
        QStringLiteral("                Диаграмма разницы вводимых  и среднего  значения"));
    olv::SetUpChart(ui_->Chart3, QStringLiteral("Диаграмма (Xi-Xsred)"), olv::BackWall::Clear);

    Series1 = olv::AddSeries(ui_->Chart1, QStringLiteral("Series1"), olv::SeriesKind::Line, {},
                             olv::clRed);
    Series2 = olv::AddSeries(ui_->Chart2, QStringLiteral("Series2"), olv::SeriesKind::Bar, {},
                             olv::clRed);
    Series2->SetMarksVisible(true);
    Series3 = olv::AddSeries(ui_->Chart3, QStringLiteral("Series3"), olv::SeriesKind::Line, {},
                             olv::clRed);

    connect(ui_->Button1, &QPushButton::clicked, this, &TForm2s::Button1Click);
}

// Defined here because deleting the form through unique_ptr needs the complete type from ui_st5.h;
// the header only declares it.
TForm2s::~TForm2s() = default;

void TForm2s::Button1Click() {
    olv::RunGuarded([this] {
        olv::SampleBuffer sample;
        const std::int32_t n = olv::EnterValuesUntilStop("введите очередное значение", sample);
        // Positions run from 1 to n and index the buffer directly, so slot 0 is not read here.
        auto x = [&sample](std::int32_t i) { return sample.value[static_cast<std::size_t>(i)]; };

        // Each value is plotted before it enters the sums, so an overflow
        // leaves its point on the chart.
        olv::SampleMomentsPhase1 phase1;
        for (std::int32_t i = 1; i <= n; ++i) {
            olv::AppendPoint(Series1, x(i), olv::IntegerToText(i), olv::clRed);
            phase1.Add(x(i));
        }
        const SampleMoments moments = phase1.Finish();

        for (const EditRow& row : kEditRows) {
            QLineEdit* edit = (*ui_).*row.edit;
            edit->setText(QString::fromStdString(row.text(moments)));
            edit->setCursorPosition(0);  // show the leading digits of a long number
        }

        olv::JudgeNormality(moments,
                            olv::LinesInto(ui_->Memo1));

        // For the values 2, 4 and 9 the mean is 5, so the points are -3, -1 and 4, labelled 1, 2
        // and 3.
        for (std::int32_t i = 1; i <= n; ++i) {
            // The value is converted to Ext before the subtraction and the result is narrowed to
            // float once, at the end.
            const float deviation = olv::Single(olv::Ext(x(i)) - moments.m1);
            const std::string label = olv::IntegerToText(i);
            olv::AppendPoint(Series2, deviation, label, olv::clRed);
            olv::AppendPoint(Series3, deviation, label, olv::clRed);
        }
    });
}
