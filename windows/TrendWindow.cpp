#include "windows/TrendWindow.h"

#include <QDesktopServices>
#include <QEvent>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStyle>
#include <QUrl>

#include <array>
#include <utility>

#include "analyses/TrendAnalysis.h"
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
#include "ui_TrendWindow.h"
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

// The section whose right-hand divider a press at x grabs, found as the
// header itself finds it: within the style's grip margin of a section edge.
int DividerAt(const QHeaderView* header, int x) {
    const int visual = header->visualIndexAt(x);
    if (visual < 0) return -1;
    const int grip = header->style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, header);
    const int logical = header->logicalIndex(visual);
    const int left = header->sectionViewportPosition(logical);
    if (x < left + grip) return visual > 0 ? header->logicalIndex(visual - 1) : -1;
    if (x > left + header->sectionSize(logical) - grip) return logical;
    return -1;
}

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
    // positions, a few pixels off the sections. A drag step that changes the
    // width arrives as a resize; the viewport's filter sees every step.
    connect(header, &QHeaderView::sectionResized, this, [this](int section, int, int width) {
        olv::RunGuarded([&] { LineUpColumns(section, width); });
    });
    header->viewport()->installEventFilter(this);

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
    olv::AttachTrendTableCopy({ui_->Memo1, ui_->Memo2, ui_->Memo3, ui_->Memo4}, captions);

    ui_->Chart1->SetUp(QStringLiteral("Сравнение фактического уровня заболеваемости с тенденцией"),
                       olv::BackWall::Clear);
    actualSeries_ = ui_->Chart1->AddSeries(QStringLiteral("Series1"), olv::SeriesKind::Line,
                                           QStringLiteral("фактическая"), olv::clRed);
    trendSeries_ = ui_->Chart1->AddSeries(QStringLiteral("Series2"), olv::SeriesKind::Line,
                                          QStringLiteral("тенденция"), olv::clGreen);

    ui_->Label1->setText(QString::fromLatin1(olv::kHomePageText));
    // The labels at the bottom right look like links: italic, underlined, blue.
    const std::pair<QLabel*, int> links[] = {
        {ui_->Label1, 13}, {ui_->Label2, 13}, {ui_->Label3, 11}};
    for (const auto& [label, pixels] : links) {
        olv::SetLabelFont(label, {pixels, false, true, true});
        olv::SetTextColour(label, olv::clBlue);
    }
    olv::FitLabelsToText(this);
    ui_->Label1->installEventFilter(this);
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

void TrendWindow::HighlightLink() {
    olv::SetTextColour(ui_->Label1, olv::clRed);
    ui_->Label1->setCursor(Qt::PointingHandCursor);
}

void TrendWindow::UnhighlightLink() {
    olv::SetTextColour(ui_->Label1, olv::clBlue);
    ui_->Label1->unsetCursor();
}

void TrendWindow::OpenHomePage() {
    // The label names a web site, with or without its scheme; nothing but a
    // web page is ever handed to the desktop.
    const QString caption = ui_->Label1->text();
    QUrl url(caption);
    if (url.scheme().isEmpty()) url = QUrl(QStringLiteral("https://") + caption + QLatin1Char('/'));
    const bool web =
        url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    if (web && url.isValid() && !url.host().isEmpty()) QDesktopServices::openUrl(url);
}

void TrendWindow::RunAnalysis() {
    olv::BeginRun({ui_->Chart1});
    olv::TrendOutput out;
    using Out = olv::TrendOutput;
    const std::pair<olv::LineSink Out::*, olv::Memo*> memos[] = {
        {&Out::years, ui_->Memo1},       {&Out::actual, ui_->Memo2},   {&Out::trend, ui_->Memo3},
        {&Out::deviation, ui_->Memo4},   {&Out::equation, ui_->Memo5}, {&Out::growth, ui_->Memo6},
        {&Out::conclusions, ui_->Memo7},
    };
    for (const auto& [field, memo] : memos) out.*field = olv::LinesInto(memo);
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
    olv::RunGuarded([this] { UnhighlightLink(); });
    event->accept();
}

bool TrendWindow::eventFilter(QObject* watched, QEvent* event) {
    ColumnHeader* header = ui_->HeaderControl1;
    if (watched == header->viewport()) {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
                draggedSection_ = DividerAt(header, mouse->position().toPoint().x());
            } else if (type == QEvent::MouseMove && draggedSection_ >= 0 &&
                       (mouse->buttons() & Qt::LeftButton)) {
                // A step that leaves the width as it is still lines the
                // columns up; one that changes it follows as a resize.
                const int section = draggedSection_;
                olv::RunGuarded([&] { LineUpColumns(section, header->sectionSize(section)); });
            }
        } else if (type == QEvent::MouseButtonRelease) {
            draggedSection_ = -1;
        }
        return false;
    }
    if (watched == ui_->Label1) {
        if (event->type() == QEvent::MouseMove) {
            olv::RunGuarded([this] { HighlightLink(); });
            return true;  // the window's own move would turn the link blue again
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton &&
                ui_->Label1->rect().contains(mouse->position().toPoint()))
                olv::RunGuarded([this] { OpenHomePage(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace olv
