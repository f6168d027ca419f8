#include "prompt/PromptDialog.h"

#include <QApplication>
#include <QCloseEvent>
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

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(edit_);
    layout->addWidget(remaining_);
    layout->addLayout(buttons);
    setFixedSize(sizeHint());
}

QLineEdit* PromptDialog::Edit() const { return edit_; }

void PromptDialog::ShowTaken(const QString& line) {
    taken_ = line;
    ShowLine(line);
}

void PromptDialog::ShowRemaining() {
    ShowLine(edit_->PasteLine().isEmpty() ? taken_ : edit_->PasteLine());
}

void PromptDialog::ShowLine(const QString& text) {
    remaining_->setText(text);
    if (text.isEmpty() == remaining_->isHidden()) return;
    // The designed width stays; the dialog's height follows the line.
    remaining_->setVisible(!text.isEmpty());
    layout()->activate();
    setFixedHeight(layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width())
                                                 : sizeHint().height());
}

void PromptDialog::closeEvent(QCloseEvent* event) {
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
