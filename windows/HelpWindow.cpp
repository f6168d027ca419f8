#include "windows/HelpWindow.h"

#include <QKeySequence>
#include <QShortcut>

#include "desktop/Accessibility.h"
#include "desktop/HomePage.h"
#include "desktop/Keyboard.h"
#include "desktop/WindowPlacement.h"
#include "memo/Memo.h"
#include "ui_HelpWindow.h"

namespace olv {
namespace {

// Seven lines of the help text; the eighth adds the home page address.
const char* const kHelpLines[] = {
    "Программа вычисляет анализ многолетней динамики.",
    "Хотя её возможно использовать и для годовой динамики заболеваемости.",
    "Для начала работы необходимо нажать кнопку Начать анализ,и входе",
    "диалоговых вопросов ввести необходимую информацию.",
    "Программа построена на принципе вычисления линеиной зависимости.",
    "Кроме этого находятся Темп роста,темп прироста-которые показывают на",
    "степень выражености тенденции.",
};
const char* const kSupportLine = "Техническая поддержка и вопрсы по адрессу:";

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::HelpWindow>()) {
    ui_->setupUi(this);
    olv::ExposeAsFrame(this);
    olv::SetOuterSize(this, 418, 165);
    move(230, 120);  // the frame's top left corner, not centred
    olv::ShowKeyboardFocusOnOpen(this);

    // The memo does not wrap: each line keeps a row of its own, as designed,
    // even where the system's font is wider than the designed one.
    QStringList lines;
    for (const char* line : kHelpLines) lines << QString::fromUtf8(line);
    lines << QString::fromUtf8(kSupportLine) + QStringLiteral("    ") +
                 QString::fromLatin1(olv::kHomePageText);
    ui_->Memo1->SetLines(lines);
    // No run writes the help text: it stays open to the user's keys.
    ui_->Memo1->LetUserWrite();

    // Esc and Ctrl+W (and the desktop's own close keys) close the window.
    QList<QKeySequence> closeKeys = QKeySequence::keyBindings(QKeySequence::Close);
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        if (!closeKeys.contains(keys)) closeKeys << keys;
    for (const QKeySequence& keys : closeKeys) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }
}

HelpWindow::~HelpWindow() = default;

}  // namespace olv
