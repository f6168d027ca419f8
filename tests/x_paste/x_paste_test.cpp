#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>
#include <string>

#include "core/Conversions.h"
#include "core/Prompt.h"
#include "prompt/PasteEdit.h"
#include "prompt/XSelection.h"

namespace olv {
namespace {

// xclip holding `bytes` as `target` in the clipboard or the primary
// selection, until the holder is destroyed.
class Holder {
public:
    Holder(const QByteArray& bytes, QClipboard::Mode mode, const char* target = "UTF8_STRING") {
        EXPECT_TRUE(dir_.isValid());
        const QString path = dir_.filePath("held");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        const QString selection = mode == QClipboard::Clipboard ? "clipboard" : "primary";
        xclip_.start(QStandardPaths::findExecutable("xclip"),
                     {"-quiet", "-selection", selection, "-t", target, "-i", path});
        EXPECT_TRUE(xclip_.waitForStarted(5000));
        // Held once the application sees a holder's formats.
        held_ = QTest::qWaitFor(
            [mode] {
                const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
                return data && !data->formats().isEmpty();
            },
            5000);
        EXPECT_TRUE(held_);
    }
    ~Holder() {
        xclip_.terminate();
        xclip_.waitForFinished(5000);
    }

private:
    QTemporaryDir dir_;
    QProcess xclip_;
    bool held_ = false;
};

class XPaste : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "not on an X server";
    }
};

// The bytes as held, small or sent in increments, a last NUL dropped as the
// toolkit drops it from a text; the clipboard's and the primary selection's.
TEST_F(XPaste, TheBytesAnotherProgramHoldsAreReadAsHeld) {
    QByteArray large;
    for (int i = 0; i < 800000; ++i) large += "1.5\t";  // 3.2 MB: in increments
    const struct {
        const char* name;
        QByteArray held;
        QClipboard::Mode mode;
        QByteArray read;
    } cases[] = {
        {"a block", "1\t2\r\n3\t4\r\n", QClipboard::Clipboard, "1\t2\r\n3\t4\r\n"},
        {"a last NUL", QByteArray("42\0", 3), QClipboard::Clipboard, "42"},
        {"multi-byte and bad bytes", "ж\t\xE2\x82\n\xF0\x9D\x9F\x8F\xFF", QClipboard::Clipboard,
         "ж\t\xE2\x82\n\xF0\x9D\x9F\x8F\xFF"},
        {"3.2 MB", large, QClipboard::Clipboard, large},
        {"the primary selection", "5\n6", QClipboard::Selection, "5\n6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Holder holder(c.held, c.mode);
        const std::optional<QByteArray> read = ReadXSelectionUtf8(c.mode);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->size(), c.read.size());
        EXPECT_TRUE(*read == c.read);
    }
}

// Where no other program holds the clipboard, nothing is read here: the
// paste then takes the toolkit's text, which also reads the application's own.
TEST_F(XPaste, NothingIsReadWhereNoOtherProgramHoldsTheClipboard) {
    QGuiApplication::clipboard()->setText("7");
    ASSERT_TRUE(QGuiApplication::clipboard()->ownsClipboard());
    EXPECT_FALSE(ReadXSelectionUtf8(QClipboard::Clipboard).has_value());
    PasteEdit edit;
    edit.PasteFrom(QClipboard::Clipboard);
    EXPECT_EQ(edit.text(), "7");
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(
        QTest::qWaitFor([] { return !QGuiApplication::clipboard()->ownsClipboard(); }, 5000));
    EXPECT_FALSE(ReadXSelectionUtf8(QClipboard::Clipboard).has_value());
}

// A block pasted from another program answers as the same text pasted here,
// and a choice of columns reads it again.
TEST_F(XPaste, ABlockFromAnotherProgramAnswersAsItsText) {
    SetDecimalSeparator(".");
    const Holder holder("№ пациента\tHb\n1\t130\n2\tноль\n", QClipboard::Clipboard);
    PasteEdit edit;
    PromptCapacity sample;
    sample.answers = 499;
    sample.stopWord = true;
    edit.SetCapacity(sample);
    edit.PasteFrom(QClipboard::Clipboard);
    EXPECT_EQ(edit.text(), "130");
    EXPECT_EQ(edit.PasteLine(),
              "2 значения из столбца «Hb» будут введены по очереди\n"
              "Первая строка — заголовок, она пропущена\n"
              "Строка 3, столбец B: «ноль» — не число; ввод остановится на ней");
    PasteOptions first;
    first.columns = std::vector<std::size_t>{0};
    edit.Choose(first);
    EXPECT_EQ(edit.text(), "1");
    EXPECT_EQ(edit.TakeFollowing().following, (std::vector<std::string>{"2"}));
}

}  // namespace
}  // namespace olv
