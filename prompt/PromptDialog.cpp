#include "prompt/PromptDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Prompt.h"
#include "prompt/PasteEdit.h"
#include "prompt/PasteText.h"

namespace olv {

PromptDialog::PromptDialog(const QString& caption, const QString& prompt,
                           const QString& defaultText, QWidget* parent)
    : QDialog(parent),
      label_(new QLabel(prompt, this)),
      edit_(new PasteEdit(this)),
      remaining_(new QLabel(this)),
      columnsLabel_(new QLabel(QStringLiteral("&Вводить:"), this)),
      columns_(new QComboBox(this)),
      separator_(new QCheckBox(this)),
      ok_(new QPushButton(QStringLiteral("OK"), this)),
      cancel_(new QPushButton(QStringLiteral("Cancel"), this)) {
    setObjectName(QStringLiteral("PromptDialog"));
    setWindowTitle(caption);
    setModal(true);
    setWindowModality(Qt::ApplicationModal);

    edit_->setObjectName(QStringLiteral("PromptEdit"));
    edit_->setMaxLength(kPromptMaxLength);
    edit_->setText(defaultText);
    edit_->selectAll();
    edit_->setAccessibleName(prompt);
    edit_->setMinimumWidth(300);
    label_->setBuddy(edit_);

    ok_->setObjectName(QStringLiteral("PromptOk"));
    cancel_->setObjectName(QStringLiteral("PromptCancel"));
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    remaining_->setObjectName(QStringLiteral("PromptRemaining"));
    remaining_->setWordWrap(true);
    remaining_->hide();
    connect(edit_, &PasteEdit::cellsPasted, this, &PromptDialog::ShowRemaining);

    columnsLabel_->setObjectName(QStringLiteral("PromptColumnsLabel"));
    columns_->setObjectName(QStringLiteral("PromptColumns"));
    columnsLabel_->setBuddy(columns_);
    separator_->setObjectName(QStringLiteral("PromptSeparator"));
    columnsLabel_->hide();
    columns_->hide();
    separator_->hide();
    connect(edit_, &PasteEdit::pasted, this, &PromptDialog::ShowChoices);
    connect(columns_, &QComboBox::currentIndexChanged, this, &PromptDialog::Reread);
    connect(separator_, &QCheckBox::toggled, this, &PromptDialog::Reread);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(edit_);
    layout->addWidget(remaining_);
    auto* choice = new QHBoxLayout;
    choice->addWidget(columnsLabel_);
    choice->addWidget(columns_, 1);
    layout->addLayout(choice);
    layout->addWidget(separator_);
    layout->addLayout(buttons);
    setFixedSize(sizeHint());
}

QLineEdit* PromptDialog::Edit() const { return edit_; }

void PromptDialog::ShowTaken(const QString& line) {
    taken_ = line;
    ShowLine(line);
}

void PromptDialog::ShowRemaining() {
    // A lone pasted cell leaves no line of its own, so the line given to ShowTaken comes back.
    ShowLine(edit_->PasteLine().isEmpty() ? taken_ : edit_->PasteLine());
}

void PromptDialog::ShowChoices() {
    const PasteReading& reading = edit_->Reading();
    const QSignalBlocker blockColumns(columns_);
    const QSignalBlocker blockSeparator(separator_);
    columns_->clear();
    for (std::size_t i = 0; i < reading.choices.size(); ++i)
        columns_->addItem(ChoiceText(reading, i));
    columns_->setCurrentIndex(static_cast<int>(reading.chosen));
    const bool columns = !reading.choices.empty();
    columnsLabel_->setVisible(columns);
    columns_->setVisible(columns);
    separator_->setChecked(false);
    separator_->setVisible(!reading.otherSeparator.empty());
    if (!reading.otherSeparator.empty())
        separator_->setText(SeparatorChoiceText(reading.otherSeparator));
    FitHeight();
}

void PromptDialog::Reread() {
    const PasteReading& reading = edit_->Reading();
    PasteOptions options;
    const int index = columns_->currentIndex();
    if (!reading.choices.empty() && index >= 0)
        options.columns = reading.choices[static_cast<std::size_t>(index)];
    options.otherSeparator = !separator_->isHidden() && separator_->isChecked();
    edit_->Choose(options);
    // Another column may write its numbers with either separator.
    const PasteReading& now = edit_->Reading();
    if (now.otherSeparator.empty() != separator_->isHidden()) {
        separator_->setVisible(!now.otherSeparator.empty());
        if (!now.otherSeparator.empty())
            separator_->setText(SeparatorChoiceText(now.otherSeparator));
        FitHeight();
    }
}

void PromptDialog::ShowLine(const QString& text) {
    if (text == remaining_->text() && text.isEmpty() == remaining_->isHidden()) return;
    remaining_->setText(text);
    remaining_->setVisible(!text.isEmpty());
    FitHeight();
}

void PromptDialog::FitHeight() {
    // The designed width stays; the dialog's height follows the lines.
    layout()->activate();
    setFixedHeight(layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width())
                                                 : sizeHint().height());
}

void PromptDialog::closeEvent(QCloseEvent* event) {
    // Once the dialog is hidden, reject must not overwrite the result already set.
    if (isVisible()) reject();
    event->accept();
}

PromptReply RunPromptDialog(const PromptQuestion& question) {
    PromptDialog dialog(QString::fromStdString(question.caption),
                        QString::fromStdString(question.text),
                        QString::fromStdString(question.defaultText), QApplication::activeWindow());
    dialog.Paste()->SetCapacity(question.capacity);
    dialog.ShowTaken(TakenLineText(question.ranOut));
    if (dialog.exec() != QDialog::Accepted) return {question.defaultText, {}};
    return {dialog.Paste()->Answer(), dialog.Paste()->TakeFollowing()};
}

void InstallPromptDialog(Prompt& prompt) { prompt.SetResponder(RunPromptDialog); }

}  // namespace olv
