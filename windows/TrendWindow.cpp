#include "windows/TrendWindow.h"

#include <QMouseEvent>
#include <QStandardItemModel>

#include <array>
#include <utility>
#include <vector>

#include "analyses/TrendAnalysis.h"
#include "chart/Chart.h"
#include "core/Colours.h"
#include "desktop/Accessibility.h"
#include "desktop/Confirmation.h"
#include "desktop/ControlLooks.h"
#include "desktop/GuardedHandler.h"
#include "desktop/HomePageLink.h"
#include "desktop/Keyboard.h"
#include "desktop/WindowPlacement.h"
#include "memo/Memo.h"
#include "memo/MemoView.h"
#include "ui_TrendWindow.h"
#include "windows/ColumnHeader.h"
#include "windows/RunLines.h"
#include "windows/TrendTable.h"

namespace olv {
namespace {

struct Section {
    const char* text;
    int width;
};
constexpr std::array<Section, 7> kSections = {{
    {"Год", 58},
    {"Заболеваемость", 125},
    {"Y=a+bxi", 125},
    {"delta I=Yi-(a+bxi)", 125},
    {"уравнение", 100},
    {"Темп роста", 116},
    {"Выводы", 150},
}};

}  // namespace

TrendWindow::TrendWindow(olv::Prompt& prompt, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::TrendWindow>()), prompt_(prompt) {
    ui_->setupUi(this);
    olv::ExposeAsFrame(this);
    olv::SetOuterSize(this, 778, 554);
    olv::CentreOnFirstShow(this);

    sections_ = new QStandardItemModel(0, static_cast<int>(kSections.size()), this);
    ColumnHeader* header = ui_->HeaderControl1;
    header->setModel(sections_);
    header->setSectionsMovable(false);
    header->setSectionsClickable(false);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setMinimumSectionSize(0);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int k = 0; k < static_cast<int>(kSections.size()); ++k) {
        const Section& s = kSections[static_cast<std::size_t>(k)];
        sections_->setHeaderData(k, Qt::Horizontal, QString::fromUtf8(s.text));
        // The sections are what the mouse meets; they show the header's hint.
        sections_->setHeaderData(k, Qt::Horizontal, header->toolTip(), Qt::ToolTipRole);
        header->resizeSection(k, s.width);
    }
    // Connected only now: until the first drag the columns keep their own
    // positions, a few pixels off the sections.
    connect(header, &ColumnHeader::SectionDragged, this, [this](int section, int width) {
        olv::RunGuarded([&] { LineUpColumns(section, width); });
    });

    // The narrow inner margin of an edit control, so that more of a column's
    // numbers keep to one line.
    for (QPlainTextEdit* memo : Columns()) memo->document()->setDocumentMargin(2);
    ui_->Memo1->SetLines({QString()});
    ui_->Memo2->SetLines({QString()});
    ui_->Memo3->SetLines({QString()});
    ui_->Memo4->SetLines({QString()});
    ui_->Memo5->SetLines({QStringLiteral("y=a+bx")});
    ui_->Memo6->SetLines({QStringLiteral("На последний"), QStringLiteral("год темп роста=")});
    ui_->Memo7->SetLines({QString()});
    // The columns of values keep a line to a row; the conclusions break between words.
    for (olv::Memo* memo : {ui_->Memo1, ui_->Memo2, ui_->Memo3, ui_->Memo4, ui_->Memo5, ui_->Memo6})
        memo->KeepOneRowPerLine();
    // One row per year across the four year columns.
    olv::ScrollTogether({ui_->Memo1, ui_->Memo2, ui_->Memo3, ui_->Memo4});
    olv::NameStatusBar(ui_->StatusBar1, QStringLiteral("Строка состояния"));
    QStringList captions;
    for (int k = 0; k < 4; ++k) captions << sections_->headerData(k, Qt::Horizontal).toString();
    runs_ = std::make_unique<RunLines>(std::vector<Memo*>{
        ui_->Memo1, ui_->Memo2, ui_->Memo3, ui_->Memo4, ui_->Memo5, ui_->Memo6, ui_->Memo7});
    olv::AttachTrendTableCopy({ui_->Memo1, ui_->Memo2, ui_->Memo3, ui_->Memo4}, captions, *runs_);

    ui_->Chart1->SetUp(QStringLiteral("Сравнение фактического уровня заболеваемости с тенденцией"),
                       olv::BackWall::Clear);
    actualSeries_ = ui_->Chart1->AddSeries(QStringLiteral("Series1"), olv::SeriesKind::Line,
                                           QStringLiteral("фактическая"), olv::clRed);
    trendSeries_ = ui_->Chart1->AddSeries(QStringLiteral("Series2"), olv::SeriesKind::Line,
                                          QStringLiteral("тенденция"), olv::clGreen);

    // The labels at the bottom right look like links: italic, underlined, blue.
    const std::pair<QLabel*, int> links[] = {
        {ui_->Label1, 13}, {ui_->Label2, 13}, {ui_->Label3, 11}};
    for (const auto& [label, pixels] : links) {
        olv::SetLabelFont(label, {pixels, false, true, true});
        olv::SetTextColour(label, olv::clBlue);
    }
    olv::FitLabelsToText(this);
    // The window opens with the keyboard on "Начать анализ", not in a column.
    ui_->Button1->setFocus();
    olv::ShowKeyboardFocusOnOpen(this, ui_->Button1);

    connect(ui_->Button1, &QPushButton::clicked, this,
            [this] { olv::RunGuarded([this] { RunAnalysis(); }); });
    connect(ui_->Button2, &QPushButton::clicked, this,
            [this] { olv::RunGuarded([this] { ShowHelp(); }); });
    connect(ui_->Button3, &QPushButton::clicked, this,
            [this] { olv::RunGuarded([this] { ShowLauncher(); }); });
}

TrendWindow::~TrendWindow() = default;

std::array<QPlainTextEdit*, 7> TrendWindow::Columns() const {
    return {ui_->Memo1, ui_->Memo2, ui_->Memo3, ui_->Memo4, ui_->Memo5, ui_->Memo6, ui_->Memo7};
}

void TrendWindow::LineUpColumns(int section, int width) {
    ColumnHeader* header = ui_->HeaderControl1;
    header->resizeSection(section, width);
    const auto columns = Columns();
    for (int k = 0; k < static_cast<int>(columns.size()); ++k) {
        QPlainTextEdit* memo = columns[static_cast<std::size_t>(k)];
        memo->setGeometry(header->sectionPosition(k), memo->y(), header->sectionSize(k),
                          memo->height());
    }
}

void TrendWindow::SetHelpAndLauncher(QWidget* help, QWidget* launcher) {
    help_ = help;
    launcher_ = launcher;
}

void TrendWindow::ShowHint(const QString& hint) { olv::ShowStatusHint(ui_->StatusBar1, hint); }

void TrendWindow::RunAnalysis() {
    olv::BeginRun({ui_->Chart1});
    olv::TrendOutput out;
    using Out = olv::TrendOutput;
    const std::pair<olv::LineSink Out::*, olv::Memo*> memos[] = {
        {&Out::years, ui_->Memo1},       {&Out::actual, ui_->Memo2},   {&Out::trend, ui_->Memo3},
        {&Out::deviation, ui_->Memo4},   {&Out::equation, ui_->Memo5}, {&Out::growth, ui_->Memo6},
        {&Out::conclusions, ui_->Memo7},
    };
    runs_->BeginRun();
    for (const auto& [field, memo] : memos) out.*field = runs_->Into(memo);
    const std::pair<olv::PointSink Out::*, olv::ChartSeries*> series[] = {
        {&Out::actualSeries, actualSeries_},
        {&Out::trendSeries, trendSeries_},
    };
    for (const auto& [field, onto] : series) out.*field = olv::PointsOnto(onto);
    olv::RunTrendAnalysis(prompt_, out);
}

void TrendWindow::ShowHelp() {
    if (help_) olv::ShowInFront(help_);
}

void TrendWindow::ShowLauncher() {
    if (launcher_) olv::ShowInFront(launcher_);
}

void TrendWindow::mouseMoveEvent(QMouseEvent* event) {
    // Over the window's surface the web link is no longer under the mouse.
    olv::RunGuarded([this] { ui_->Label1->Unhighlight(); });
    event->accept();
}

}  // namespace olv
