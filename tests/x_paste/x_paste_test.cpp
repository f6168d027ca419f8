#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <signal.h>
#include <string>
#include <thread>
#include <vector>
#include <xcb/xcb.h>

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
        Resume();
        xclip_.terminate();
        xclip_.waitForFinished(5000);
    }
    // The holder stops answering, as a program that hangs, and goes on.
    void Pause() { kill(static_cast<pid_t>(xclip_.processId()), SIGSTOP); }
    void Resume() { kill(static_cast<pid_t>(xclip_.processId()), SIGCONT); }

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

// A holder that does not answer is asked once: the reader says so, and the
// paste then leaves the edit as it was, without asking for the text again.
TEST_F(XPaste, AHolderThatDoesNotAnswerIsAskedOnce) {
    Holder holder("5\n6", QClipboard::Clipboard);
    holder.Pause();
    bool unanswered = false;
    EXPECT_FALSE(ReadXSelectionUtf8(QClipboard::Clipboard, &unanswered).has_value());
    EXPECT_TRUE(unanswered);
    PasteEdit edit;
    edit.setText("1");
    edit.PasteFrom(QClipboard::Clipboard);
    EXPECT_EQ(edit.text(), "1");
    EXPECT_EQ(edit.PasteLine(), "");
}

// A holder on a connection of its own that answers the question for its
// formats (UTF8_STRING) and no other, and counts the questions for data.
class SilentHolder {
public:
    SilentHolder() : c_(xcb_connect(nullptr, nullptr)) {
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        window_ = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        clipboard_ = Atom("CLIPBOARD");
        targets_ = Atom("TARGETS");
        utf8_ = Atom("UTF8_STRING");
        xcb_set_selection_owner(c_, window_, clipboard_, XCB_CURRENT_TIME);
        xcb_flush(c_);
        thread_ = std::thread([this] { Serve(); });
    }
    ~SilentHolder() {
        stop_ = true;
        thread_.join();
        xcb_disconnect(c_);
    }
    int DataQuestions() const { return dataQuestions_; }

private:
    xcb_atom_t Atom(const char* name) {
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
            c_, xcb_intern_atom(c_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t atom = r ? r->atom : XCB_NONE;
        std::free(r);
        return atom;
    }
    void Serve() {
        while (!stop_) {
            xcb_generic_event_t* e = xcb_poll_for_event(c_);
            if (!e) {
                std::this_thread::yield();
                continue;
            }
            if ((e->response_type & 0x7F) == XCB_SELECTION_REQUEST) {
                const auto* r = reinterpret_cast<const xcb_selection_request_event_t*>(e);
                if (r->target == targets_) {
                    const xcb_atom_t offered[] = {targets_, utf8_};
                    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, r->requestor, r->property,
                                        XCB_ATOM_ATOM, 32, 2, offered);
                    xcb_selection_notify_event_t n{};
                    n.response_type = XCB_SELECTION_NOTIFY;
                    n.time = r->time;
                    n.requestor = r->requestor;
                    n.selection = r->selection;
                    n.target = r->target;
                    n.property = r->property;
                    xcb_send_event(c_, 0, r->requestor, XCB_EVENT_MASK_NO_EVENT,
                                   reinterpret_cast<const char*>(&n));
                    xcb_flush(c_);
                } else {
                    ++dataQuestions_;  // never answered
                }
            }
            std::free(e);
        }
    }

    xcb_connection_t* c_;
    xcb_window_t window_ = 0;
    xcb_atom_t clipboard_ = 0, targets_ = 0, utf8_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> dataQuestions_{0};
    std::thread thread_;
};

// A holder that offers its text but never sends it is asked for it once:
// the paste gives up after that one wait (each further question would wait
// as long again) and leaves the edit as it was.
TEST_F(XPaste, AHolderThatNeverSendsItsTextIsAskedForItOnce) {
    SilentHolder holder;
    ASSERT_TRUE(QTest::qWaitFor(
        [] {
            const QMimeData* data = QGuiApplication::clipboard()->mimeData();
            return data && data->formats().contains("text/plain");
        },
        5000));
    PasteEdit edit;
    edit.setText("1");
    edit.PasteFrom(QClipboard::Clipboard);
    EXPECT_EQ(edit.text(), "1");
    EXPECT_EQ(edit.PasteLine(), "");
    EXPECT_EQ(holder.DataQuestions(), 1);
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
