#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <stdexcept>

#include "core/Exception.h"
#include "core/MathLib.h"
#include "desktop/ErrorDisplay.h"
#include "desktop/GuardedHandler.h"
#include "tests/support/Recorders.h"

namespace olv {
namespace {

TEST(ErrorDisplay, TheMessageGetsAFullStopWhenItsLastCharacterSortsAfterIt) {
    // The last character is compared with the full stop, 0x2E. Letters sort after it, Cyrillic
    // ones included, and get a stop added. A hyphen is 0x2D, just below, so "value -" stays as it
    // is, as does a text already ending in a stop. An empty text has no last character and stays
    // empty.
    const std::pair<const char*, const char*> cases[] = {
        {"Invalid floating point operation", "Invalid floating point operation."},
        {"'abc' is not a valid integer value", "'abc' is not a valid integer value."},
        {"Период анализа не может превышать 499 лет", "Период анализа не может превышать 499 лет."},
        {"Done.", "Done."},
        {"value -", "value -"},
        {"", ""},
    };
    for (const auto& [message, shown] : cases) {
        SCOPED_TRACE(message);
        EXPECT_EQ(ErrorBoxText(message), shown);
    }
}

TEST(ErrorDisplay, AnErrorEndsTheHandlerWhereItArises) {
    test::ErrorRecorder recorder;
    std::vector<int> steps;
    RunGuarded([&] {
        steps.push_back(1);
        throw Exception("Floating point overflow");
        // Not reached: the missing 2 in the expected steps shows that the throw left the function
        // at once.
        steps.push_back(2);
    });
    RunGuarded([&] { throw std::runtime_error("boom"); });
    // An int carries no message, so the recorded text is empty, and an empty text gets no full
    // stop.
    RunGuarded([&] { throw 42; });
    // A guarded call after three failed ones runs normally.
    RunGuarded([&] { steps.push_back(3); });
    EXPECT_EQ(steps, std::vector<int>({1, 3}));
    EXPECT_EQ(recorder.errors, std::vector<std::string>({"Floating point overflow.", "boom.", ""}));
}

TEST(ErrorDisplay, MessageBoxesCarryTheTitleTheIconAndTheText) {
    InstallMessageBoxes();
    std::vector<QMessageBox*> seen;
    std::vector<std::pair<QString, QString>> shown;
    // Each box is read and closed as soon as it is up.
    auto closeBoxes = [&] {
        // The test runs no event loop itself, so this can only fire while a guarded call or Sqrt
        // is waiting on its open box. Accepting the box lets that call return.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                shown.emplace_back(box->windowTitle(), box->text());
                EXPECT_EQ(box->icon(), QMessageBox::Critical);
                box->accept();
            }
    };
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, closeBoxes);
    timer.start(10);
    RunGuarded([] { throw Exception("Floating point division by zero"); });
    // This is outside RunGuarded: the notice arrives through the math notice handler and its text
    // is shown without an added full stop.
    Sqrt(-1.0);
    timer.stop();
    SetErrorDisplay(nullptr);
    SetMathNoticeHandler(nullptr);
    const QString title = ApplicationTitle();
    EXPECT_EQ(title, "desktop_tests");
    // Fatal, because the two entries are indexed next.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], std::make_pair(title, QString("Floating point division by zero.")));
    EXPECT_EQ(shown[1], std::make_pair(title, QString("sqrt: DOMAIN error")));
}

// The test programs' seam: a notice or an error that no recorder of the test
// expects fails the test and returns at once, no box opened.
TEST(ErrorDisplay, InATestAMessageNoRecorderExpectsFailsTheTestWithoutABox) {
    // The macro passes only if its statement produces exactly one non-fatal failure containing the
    // given text, so the expected failure does not fail this test.
    EXPECT_NONFATAL_FAILURE(ShowMathNotice("sqrt: DOMAIN error"), "sqrt: DOMAIN error");
    EXPECT_NONFATAL_FAILURE(RunGuarded([] { throw Exception("Floating point overflow"); }),
                            "Floating point overflow.");
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QMessageBox*>(w) && w->isVisible());
}

// What one error box showed: its text, its height, the room its screen
// gives, and what assistive technology reads from it.
struct ShownBox {
    QString text;
    // Taken from the frame geometry, so the title bar counts towards the height compared with the
    // screen.
    int height = 0;
    int screenHeight = 0;
    // The box's own name, description and value, followed by the name of each child object that
    // has an accessible interface.
    QStringList accessible;
};

// Raises one error through the real message box and returns what was seen. All readings are copied
// before the box is accepted, since the box may be gone once the guarded call returns.
ShownBox ShowOneError(const std::string& message) {
    InstallMessageBoxes();
    std::vector<ShownBox> shown;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                ShownBox seen{box->text(),
                              box->frameGeometry().height(),
                              box->screen()->availableGeometry().height(),
                              {}};
                QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
                for (QAccessible::Text kind :
                     {QAccessible::Name, QAccessible::Description, QAccessible::Value})
                    if (face) seen.accessible << face->text(kind);
                // What the box's label offers to a reader, as a screen reader reads it.
                for (QObject* child : box->findChildren<QObject*>())
                    if (QAccessibleInterface* part = QAccessible::queryAccessibleInterface(child))
                        seen.accessible << part->text(QAccessible::Name);
                shown.push_back(seen);
                box->accept();
            }
    });
    timer.start(10);
    RunGuarded([&] { throw Exception(message); });
    timer.stop();
    SetErrorDisplay(nullptr);
    SetMathNoticeHandler(nullptr);
    EXPECT_EQ(shown.size(), 1u);
    // With no box seen, the expectation above has already failed. An empty ShownBox then avoids
    // calling front() on an empty vector.
    return shown.empty() ? ShownBox{} : shown.front();
}

TEST(ErrorDisplay, ABoxForATextOfManyLinesStaysWithinTheScreenAndKeepsItsStartAndEnd) {
    // 300 line breaks between the quotes make a message of 301 lines, to be shortened in the
    // middle.
    const std::string cell = "'" + std::string(300, '\n') + "'";
    const ShownBox box = ShowOneError(cell + " is not a valid floating point value");
    EXPECT_LE(box.height, box.screenHeight);
    EXPECT_TRUE(box.text.startsWith("'\n")) << box.text.left(20).toStdString();
    EXPECT_TRUE(box.text.endsWith("\n' is not a valid floating point value."))
        << box.text.right(60).toStdString();
    EXPECT_TRUE(box.text.contains(QStringLiteral("\n…\n")));
    EXPECT_LT(box.text.count('\n'), 300);
    // Two of the breaks belong to the ellipsis line itself. Five or more in all, split evenly as
    // checked below, leave at least two in each half.
    EXPECT_GT(box.text.count('\n'), 4);
    // As many lines of the start as of the end.
    const QStringList halves = box.text.split(QStringLiteral("\n…\n"));
    ASSERT_EQ(halves.size(), 2);
    EXPECT_EQ(halves[0].count('\n'), halves[1].count('\n'));
}

TEST(ErrorDisplay, AShortTextIsShownWhole) {
    const ShownBox box = ShowOneError("'12a' is not a valid floating point value");
    EXPECT_EQ(box.text, "'12a' is not a valid floating point value.");
}

// Each character that would act on the text rather than show in it is
// written out, to the eye and to a screen reader alike; a line feed breaks
// the line, a backslash and every printable character stay.
TEST(ErrorDisplay, ControlCharactersAndBidirectionalMarksAreShownAsEscapes) {
    const std::pair<std::string, QString> cases[] = {
        {std::string("'1") + '\0' + "2' is not a valid floating point value",
         QStringLiteral("'1\\02' is not a valid floating point value.")},
        {"'\x1b[31m\x07\x08\x0b\x0c' is not a valid integer value",
         QStringLiteral("'\\x1b[31m\\x07\\x08\\x0b\\x0c' is not a valid integer value.")},
        {"'1\t2\r\n3' is not a valid integer value",
         QStringLiteral("'1\\x092\\x0d\n3' is not a valid integer value.")},
        {"'\x7f\xc2\x80\xc2\x85\xc2\x9f' is not a valid integer value",
         QStringLiteral("'\\x7f\\x80\\x85\\x9f' is not a valid integer value.")},
        // RLO, LRE, PDF, LRI, RLI, FSI, PDI, LRM, RLM, ALM, LS, PS.
        {"'\u202e12\u202a\u202c\u2066\u2067\u2068\u2069\u200e\u200f\u061c\u2028\u2029' is not a "
         "valid integer value",
         QStringLiteral("'\\u202e12\\u202a\\u202c\\u2066\\u2067\\u2068\\u2069\\u200e\\u200f"
                        "\\u061c\\u2028\\u2029' is not a valid integer value.")},
        {"'C:\\x1b é ё \xc2\xa0' is not a valid integer value",
         QStringLiteral("'C:\\x1b é ё \u00a0' is not a valid integer value.")},
        {"'<b>1</b>' is not a valid integer value",
         QStringLiteral("'<b>1</b>' is not a valid integer value.")},
    };
    for (const auto& [message, shown] : cases) {
        SCOPED_TRACE(shown.toStdString());
        const ShownBox box = ShowOneError(message);
        EXPECT_EQ(box.text, shown);
        EXPECT_TRUE(box.accessible.contains(shown)) << box.accessible.join(" | ").toStdString();
    }
}

TEST(ErrorDisplay, ABoxForAVeryLongLineStaysWithinTheScreenAndKeepsItsStartAndEnd) {
    std::string words;
    // 8000 characters without a single line break, so the height comes from wrapping and the text
    // cannot be shortened by counting line breaks.
    for (int i = 0; i < 4000; ++i) words += "x ";
    const ShownBox box = ShowOneError("'" + words + "' is not a valid floating point value");
    EXPECT_LE(box.height, box.screenHeight);
    EXPECT_TRUE(box.text.startsWith("'x x x ")) << box.text.left(20).toStdString();
    EXPECT_TRUE(box.text.endsWith("x ' is not a valid floating point value."))
        << box.text.right(60).toStdString();
    ASSERT_EQ(box.text.count(QStringLiteral("…")), 1);
    const QStringList halves = box.text.split(QStringLiteral("…"));
    // The halves are equal in characters here, where the test with many lines compares line
    // breaks.
    EXPECT_EQ(halves[0].size(), halves[1].size());
    EXPECT_LT(box.text.size(), 8000);
}

// A text of two lines too tall for the screen, each line or one of them
// wrapping into many rows: the box keeps the text's first and its last
// characters, as many of each, joined by one "…", and stays within the
// screen.
TEST(ErrorDisplay, ABoxForATwoLineTextTooTallKeepsItsFirstAndLastCharacters) {
    auto words = [](const char* word, int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += word;
        return text;
    };
    const struct {
        const char* name;
        std::string message;
        const char* start;
        const char* end;
    } cases[] = {
        {"two long lines",
         "'" + words("ab ", 3000) + "\n" + words("cd ", 3000) + "' is not a valid integer value",
         "'ab ab ab", "cd cd ' is not a valid integer value."},
        {"a short line, then a long one",
         "'1\n" + words("cd ", 5000) + "' is not a valid integer value", "'1\ncd cd",
         "cd cd ' is not a valid integer value."},
        {"a long line, then a short one",
         "'" + words("ab ", 5000) + "\n2' is not a valid integer value", "'ab ab ab",
         "ab ab \n2' is not a valid integer value."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ShownBox box = ShowOneError(c.message);
        EXPECT_LE(box.height, box.screenHeight);
        EXPECT_TRUE(box.text.startsWith(QString::fromUtf8(c.start)))
            << box.text.left(20).toStdString();
        EXPECT_TRUE(box.text.endsWith(QString::fromUtf8(c.end)))
            << box.text.right(60).toStdString();
        ASSERT_EQ(box.text.count(QStringLiteral("…")), 1) << box.text.left(40).toStdString();
        const QStringList halves = box.text.split(QStringLiteral("…"));
        EXPECT_EQ(halves[0].size(), halves[1].size());
        EXPECT_GT(halves[0].size(), 40);
        EXPECT_LT(box.text.size(), static_cast<qsizetype>(c.message.size()));
    }
}

}  // namespace
}  // namespace olv
