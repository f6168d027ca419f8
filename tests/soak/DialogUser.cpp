#include "tests/soak/DialogUser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "prompt/PromptDialog.h"
#include "tests/support/Waiting.h"

namespace olv::soak {
namespace {

constexpr const char* kSeen = "soakSeen";

}  // namespace

DialogUser::DialogUser(const std::vector<Answer>& answers, std::uint64_t ways)
    : answers_(answers), ways_(ways) {
    // Runs inside each dialog's own modal loop.
    connect(&timer_, &QTimer::timeout, this, &DialogUser::Look);
    timer_.start(0);
}

DialogUser::~DialogUser() { timer_.stop(); }

void DialogUser::Look() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    if (modal->property(kSeen).toBool()) {
        // Answered, yet still open: say so and close it, so the run goes on.
        if (modal == answered_ && answeredAt_.hasExpired(test::kWaitMs)) {
            strays_.push_back(std::string(modal->metaObject()->className()) + " stayed open");
            modal->close();
        }
        return;
    }
    answered_ = modal;
    answeredAt_.start();
    modal->setProperty(kSeen, true);

    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        boxes_.push_back(box->text().toStdString());
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->accept();
        return;
    }
    auto* dialog = qobject_cast<PromptDialog*>(modal);
    if (!dialog) {
        strays_.push_back(modal->metaObject()->className());
        modal->close();
        return;
    }

    const Answer answer = next_ < answers_.size() ? answers_[next_] : Answer("STOP");
    const unsigned way = static_cast<unsigned>((ways_ >> ((next_ % 16) * 4)) & 0xF);
    ++next_;
    QLineEdit* edit = dialog->Edit();
    auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("PromptOk"));
    auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("PromptCancel"));
    if (answer) {
        edit->setText(QString::fromStdString(*answer));
        if (way % 2)
            QTest::keyClick(edit, Qt::Key_Return);
        else
            ok->click();
        return;
    }
    if (way & 4) edit->setText(QStringLiteral("12345"));  // typed, then thought better of it
    switch (way % 3) {
        case 0: cancel->click(); break;
        case 1: QTest::keyClick(edit, Qt::Key_Escape); break;
        default: dialog->close(); break;
    }
}

}  // namespace olv::soak
