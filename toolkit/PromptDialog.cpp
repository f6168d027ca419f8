/*
 * Asks the user for one line of text in an application-modal dialog. InstallPromptDialog registers
 * RunPromptDialog as the prompt responder; a call to it builds the dialog on the stack, waits in
 * exec and reads the edit while the dialog still exists.
 */
#include "toolkit/PromptDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "toolkit/Prompt.h"

namespace olv {

PromptDialog::PromptDialog(const QString& caption, const QString& prompt,
                           const QString& defaultText, QWidget* parent)
    : QDialog(parent),
      label_(new QLabel(prompt, this)),
      edit_(new QLineEdit(this)),
      ok_(new QPushButton(QStringLiteral("OK"), this)),
      cancel_(new QPushButton(QStringLiteral("Cancel"), this)) {
    setObjectName(QStringLiteral("PromptDialog"));
    setWindowTitle(caption);
    setModal(true);
    setWindowModality(Qt::ApplicationModal);

    edit_->setObjectName(QStringLiteral("PromptEdit"));
    // A default over the limit is cut in the edit, yet cancelling still returns it whole. The
    // limit precedes selectAll because a cut made later would drop the selection.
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

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(edit_);
    layout->addLayout(buttons);
    // Comes last, since the size hint counts what the layout already holds.
    setFixedSize(sizeHint());
}

void PromptDialog::closeEvent(QCloseEvent* event) {
    // A close request to a dialog already hidden must not replace its result with Rejected.
    if (isVisible()) reject();
    event->accept();
}

std::string RunPromptDialog(const std::string& caption, const std::string& prompt,
                            const std::string& defaultText) {
    const QString fallback = QString::fromStdString(defaultText);
    PromptDialog dialog(QString::fromStdString(caption), QString::fromStdString(prompt), fallback,
                        QApplication::activeWindow());
    // An edit emptied and confirmed with OK gives an empty string, not the default.
    if (dialog.exec() != QDialog::Accepted) return defaultText;
    return dialog.Edit()->text().toStdString();
}

void InstallPromptDialog() { SetPromptResponder(RunPromptDialog); }

}  // namespace olv
