/*
 * Drives the real prompt dialog with simulated keys and clicks and checks what the asking code
 * gets back. Each test hands a callback to a helper, which installs the dialog on a fresh prompt,
 * queues the callback and asks; the callback reads or edits the dialog and then closes it, and the
 * answer comes back as the helper's result. Values wanted from the dialog are copied out before it
 * closes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include "core/Prompt.h"
#include "prompt/PromptDialog.h"

namespace olv {
namespace {

// Runs a prompt through the real dialog; `act` works on it once it is shown.
std::string Prompt(const std::function<void(PromptDialog*)>& act, const std::string& def = "1999") {
    // The class keyword is needed because this function, having the same name, hides the type.
    class Prompt asking;
    InstallPromptDialog(asking);
    // Queued before Ask, which waits until the dialog is closed; the dialog's event loop is what
    // fires it. So act has to close the dialog, or the test hangs.
    QTimer::singleShot(0, [act] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<PromptDialog*>(w); dialog && dialog->isVisible())
                act(dialog);
    });
    return asking.Ask("Введите", "Введите с какого года производить анализ", def);
}

QLineEdit* EditOf(PromptDialog* d) { return d->findChild<QLineEdit*>("PromptEdit"); }

TEST(PromptDialog, ShowsCaptionPromptAndTheSelectedDefault) {
    QString title, prompt, text, selected, accessible;
    int maxLength = 0;
    const std::string answer = Prompt([&](PromptDialog* d) {
        title = d->windowTitle();
        // Looked up without an object name, so a label placed ahead of the prompt's would be read
        // instead.
        prompt = d->findChild<QLabel*>()->text();
        text = EditOf(d)->text();
        selected = EditOf(d)->selectedText();
        maxLength = EditOf(d)->maxLength();
        accessible = EditOf(d)->accessibleName();
        d->findChild<QPushButton*>("PromptOk")->click();
    });
    EXPECT_EQ(title, "Введите");
    EXPECT_EQ(prompt, "Введите с какого года производить анализ");
    EXPECT_EQ(text, "1999");
    EXPECT_EQ(selected, "1999");
    EXPECT_EQ(maxLength, 255);
    EXPECT_FALSE(accessible.isEmpty());
    EXPECT_EQ(answer, "1999");
}

TEST(PromptDialog, OkReturnsTheTypedTextAndEveryOtherWayOutTheDefault) {
    const std::pair<const char*, std::function<void(PromptDialog*)>> cases[] = {
        {"typed and OK",
         [](PromptDialog* d) {
             // The default is selected on opening, so the first key replaces it: the edit holds
             // 2005, not 19992005.
             QTest::keyClicks(EditOf(d), "2005");
             d->findChild<QPushButton*>("PromptOk")->click();
         }},
        {"typed and Cancel",
         [](PromptDialog* d) {
             QTest::keyClicks(EditOf(d), "2005");
             d->findChild<QPushButton*>("PromptCancel")->click();
         }},
        {"typed and Esc",
         [](PromptDialog* d) {
             QTest::keyClicks(EditOf(d), "2005");
             QTest::keyClick(EditOf(d), Qt::Key_Escape);
         }},
        {"typed and closed",
         [](PromptDialog* d) {
             QTest::keyClicks(EditOf(d), "2005");
             d->close();
         }},
        {"typed and Enter",
         [](PromptDialog* d) {
             QTest::keyClicks(EditOf(d), "2005");
             QTest::keyClick(EditOf(d), Qt::Key_Return);
         }},
    };
    // Matched to the cases by position, so both lists must keep the same order and length.
    const char* expected[] = {"2005", "1999", "1999", "1999", "2005"};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].first);
        EXPECT_EQ(Prompt(cases[i].second), expected[i]);
    }
}

TEST(PromptDialog, TheEditHoldsAtMost255Characters) {
    const std::string answer = Prompt([](PromptDialog* d) {
        EditOf(d)->clear();
        // The last 45 of the 300 keys find the edit full and are dropped.
        QTest::keyClicks(EditOf(d), QString(300, QLatin1Char('7')));
        d->findChild<QPushButton*>("PromptOk")->click();
    });
    EXPECT_EQ(answer, std::string(255, '7'));
}

}  // namespace
}  // namespace olv
