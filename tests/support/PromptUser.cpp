#include "tests/support/PromptUser.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "prompt/PromptDialog.h"
#include "tests/support/Waiting.h"

namespace olv::test {
namespace {

// Dynamic property that marks a window as handled. The timer keeps firing while that window is up,
// and without the mark one dialog could use up several steps.
constexpr const char* kSeen = "promptUserSeen";

void Click(PromptDialog* dialog, const char* button) {
    dialog->findChild<QPushButton*>(QString::fromLatin1(button))->click();
}

}  // namespace

PromptUser::PromptUser(std::vector<Step> steps) : steps_(std::move(steps)) {
    // Fires inside each dialog's own modal loop.
    connect(&timer_, &QTimer::timeout, this, &PromptUser::Look);
    timer_.start(0);
}

PromptUser::~PromptUser() { timer_.stop(); }

void PromptUser::Add(std::vector<Step> steps) {
    for (Step& s : steps) steps_.push_back(std::move(s));
}

PromptUser::Step PromptUser::Type(const std::string& text) {
    return [text](PromptDialog* d) {
        d->Edit()->clear();
        QTest::keyClicks(d->Edit(), QString::fromStdString(text));
        Click(d, "PromptOk");
    };
}

PromptUser::Step PromptUser::Paste(const std::string& text, bool ok, QString* line) {
    return [text, ok, line](PromptDialog* d) {
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
        QTest::keyClick(d->Edit(), Qt::Key_V, Qt::ControlModifier);
        // Read before the click, because the dialog closes with it and a hidden label reads as "".
        if (line) *line = RemainingLine(d);
        Click(d, ok ? "PromptOk" : "PromptCancel");
    };
}

PromptUser::Step PromptUser::Cancel() {
    return [](PromptDialog* d) { Click(d, "PromptCancel"); };
}

void PromptUser::Look() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    if (modal->property(kSeen).toBool()) {
        // Answered, yet still open: fail and close it, so the test goes on.
        if (modal == answered_ && answeredAt_.hasExpired(kWaitMs)) {
            ADD_FAILURE() << "the " << modal->metaObject()->className() << " answered by step "
                          << next_ << " stayed open " << kWaitMs << " ms";
            answered_ = nullptr;
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        }
        return;
    }
    modal->setProperty(kSeen, true);
    answered_ = modal;
    answeredAt_.start();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        boxes_.push_back(box->text().toStdString());
        box->button(QMessageBox::Ok)->click();
        return;
    }
    auto* dialog = qobject_cast<PromptDialog*>(modal);
    if (!dialog) {
        ADD_FAILURE() << "an unexpected modal window: " << modal->metaObject()->className();
        modal->close();
        return;
    }
    ++dialogs_;
    if (next_ >= steps_.size()) {
        ADD_FAILURE() << "a prompt beyond the steps: " << dialog->Edit()->text().toStdString();
        Click(dialog, "PromptCancel");
        return;
    }
    steps_[next_++](dialog);
}

QString RemainingLine(PromptDialog* dialog) {
    auto* line = dialog->findChild<QLabel*>(QStringLiteral("PromptRemaining"));
    return line && line->isVisible() ? line->text() : QString();
}

}  // namespace olv::test
