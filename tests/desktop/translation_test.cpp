// Qt's Russian translation is loaded (the test programs set up their
// application as the program does); the program's own fixed texts stay as
// they are under it.
#include "desktop/Translation.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "core/Notices.h"
#include "core/Prompt.h"
#include "desktop/ErrorDisplay.h"
#include "prompt/PromptDialog.h"

namespace olv {
namespace {

// Compares displayed texts with literals while the Russian translation is active: strings from
// Qt's own contexts must come out translated, captions set by the program must not. The message
// box test reads and closes each modal box from a timer, because the call that shows it returns
// only after the box closes. The handlers it installs are global, so it clears them before its
// final checks.
TEST(Translation, QtsOwnTextsSpeakRussian) {
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Copy"), "&Копировать");
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "Select All"), "Выделить всё");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), "&Имя файла:");
}

TEST(Translation, ThePromptKeepsItsOwnButtonsAndTexts) {
    PromptDialog dialog("Введите", "Введите с какого года производить анализ", "1999");
    EXPECT_EQ(dialog.findChild<QPushButton*>("PromptOk")->text(), "OK");
    EXPECT_EQ(dialog.findChild<QPushButton*>("PromptCancel")->text(), "Cancel");
    EXPECT_EQ(dialog.windowTitle(), "Введите");
    // Found by type alone, so a second label in the dialog could be returned instead.
    EXPECT_EQ(dialog.findChild<QLabel*>()->text(), "Введите с какого года производить анализ");
}

TEST(Translation, TheErrorBoxesKeepTheirTextsAndTheirOkButton) {
    InstallMessageBoxes();
    struct Shown {
        QString title, text;
        QStringList buttons;
    };
    std::vector<Shown> shown;
    auto read = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        Shown s{box->windowTitle(), box->text(), {}};
        for (QAbstractButton* b : box->buttons()) s.buttons << b->text();
        shown.push_back(s);
        box->button(QMessageBox::Ok)->click();
    };
    // Queued before the call, so that it fires inside the box's own event loop. It fires once,
    // hence the second one for the next box.
    QTimer::singleShot(0, read);
    ShowError("'abc' is not a valid floating point value");
    QTimer::singleShot(0, read);
    ShowMathNotice("sqrt: DOMAIN error");
    SetErrorDisplay(nullptr);
    SetMathNoticeHandler(nullptr);

    ASSERT_EQ(shown.size(), 2u);
    // ShowError ends the message with a full stop; ShowMathNotice leaves its text unchanged.
    EXPECT_EQ(shown[0].text, "'abc' is not a valid floating point value.");
    EXPECT_EQ(shown[1].text, "sqrt: DOMAIN error");
    for (const Shown& s : shown) {
        EXPECT_EQ(s.title, ApplicationTitle());
        EXPECT_EQ(s.buttons, QStringList{"OK"});
    }
}

TEST(Translation, InstallingFindsQtsTranslation) {
    EXPECT_TRUE(InstallQtTranslation(*QCoreApplication::instance()));
}

}  // namespace
}  // namespace olv
