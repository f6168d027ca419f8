#include "prompt/PromptDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/PastedCells.h"
#include "core/Prompt.h"
#include "prompt/PasteEdit.h"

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

void PromptDialog::ShowRemaining(int following) {
    remaining_->setText(
        QString::fromStdString(RemainingValuesText(static_cast<std::size_t>(following))));
    if (remaining_->isVisible()) return;
    // The designed width stays; the dialog grows by the line's height.
    remaining_->show();
    layout()->activate();
    setFixedHeight(layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width())
                                                 : sizeHint().height());
}

void PromptDialog::closeEvent(QCloseEvent* event) {
    if (isVisible()) reject();
    event->accept();
}

std::string RunPromptDialog(const std::string& caption, const std::string& prompt,
                            const std::string& defaultText) {
    const QString fallback = QString::fromStdString(defaultText);
    PromptDialog dialog(QString::fromStdString(caption), QString::fromStdString(prompt), fallback,
                        QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted) return defaultText;
    SetPendingAnswers(dialog.Paste()->FollowingCells());
    return dialog.Paste()->Answer();
}

void InstallPromptDialog() { SetPromptResponder(RunPromptDialog); }

}  // namespace olv
