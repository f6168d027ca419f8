#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Conversions.h"
#include "core/Exception.h"
#include "core/Notices.h"
#include "core/Prompt.h"
#include "desktop/GuardedHandler.h"
#include "prompt/PromptDialog.h"
#include "tests/support/PromptUser.h"
#include "tests/support/Recorders.h"

namespace olv {
namespace {

using test::PromptUser;
using test::RemainingLine;

// The prompt of the test being run, asking through the real dialog.
std::unique_ptr<Prompt> current;
Prompt& Current() { return *current; }

// Drops what a paste left, as the end of a run does.
void Drop() { const Prompt::Run run(Current()); }

// One question through the real dialog; `act` works on it once it is shown.
std::string Ask(const std::function<void(PromptDialog*)>& act, const std::string& def = "1") {
    PromptUser user({act});
    std::string answer =
        Current().Ask("введите очередное значение", "введите STOP чтобы закончить ввод", def);
    EXPECT_EQ(user.Unused(), 0u);
    return answer;
}

// The same, for a question that can take `capacity`.
std::string AskFor(const PromptCapacity& capacity, const std::function<void(PromptDialog*)>& act,
                   const std::string& def = "1") {
    PromptUser user({act});
    std::string answer = Current().Ask("c", "p", def, capacity);
    EXPECT_EQ(user.Unused(), 0u);
    return answer;
}

void SetClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }

// The edit's standard context menu, opened as a right-click opens it; `pick`
// chooses from it while it is shown.
void WithContextMenu(QLineEdit* edit, const std::function<void(QMenu*)>& pick) {
    QTimer::singleShot(0, [pick] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        pick(menu);
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            edit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(edit, &event);
}

// The menu entry whose text, before its shortcut, is `text`.
QAction* ActionTitled(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions())
        if (a->text().section(QLatin1Char('\t'), 0, 0) == text) return a;
    return nullptr;
}

class PromptPaste : public ::testing::Test {
protected:
    void SetUp() override {
        current = std::make_unique<Prompt>();
        InstallPromptDialog(Current());
    }
    void TearDown() override { current.reset(); }
};

// Every way of pasting splits a block; the first cell stands in the edit, the
// line under it counts the others, and "OK" leaves them to answer next.
TEST_F(PromptPaste, EachWayOfPastingSplitsABlock) {
    const std::pair<const char*, std::function<void(QLineEdit*)>> ways[] = {
        {"Ctrl+V", [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert",
         [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"context menu",
         [](QLineEdit* e) {
             WithContextMenu(e, [](QMenu* menu) {
                 QAction* paste = ActionTitled(menu, "В&ставить");
                 ASSERT_NE(paste, nullptr);
                 paste->trigger();
             });
         }},
    };
    for (const auto& [name, paste] : ways) {
        SCOPED_TRACE(name);
        Drop();  // each way in a run of its own
        SetClipboard("36.6\r\n37,1\r\n\r\n 38 \r\n");
        QString inEdit, line;
        QSize before, after;
        const std::string answer = Ask([&](PromptDialog* d) {
            before = d->size();
            paste(d->Edit());
            inEdit = d->Edit()->text();
            line = RemainingLine(d);
            after = d->size();
            d->findChild<QPushButton*>("PromptOk")->click();
        });
        EXPECT_EQ(inEdit, "36.6");
        EXPECT_EQ(line,
                  "Ещё 3 значения из буфера обмена будут введены по очереди\n"
                  "Числа записаны с запятой, а десятичный знак здесь — точка (1 ячейка)\n"
                  "Строка 2: «37,1» — не число; ввод остановится на ней (ещё 1 такая)");
        EXPECT_EQ(after.width(), before.width());
        EXPECT_GT(after.height(), before.height());
        EXPECT_EQ(answer, "36.6");
        // Exactly as pasted: the separator and the blanks are the conversions' concern.
        EXPECT_EQ(Current().Pending(), 3u);
        EXPECT_EQ(Current().Ask("c", "p", "2"), "37,1");
        EXPECT_EQ(Current().Ask("c", "p", "3"), "");
        EXPECT_EQ(Current().Ask("c", "p", "4"), " 38 ");
        EXPECT_EQ(Current().Pending(), 0u);
    }
}

TEST_F(PromptPaste, AMiddleClickPastesTheSelectionAlike) {
    if (!QGuiApplication::clipboard()->supportsSelection())
        GTEST_SKIP() << "this platform has no selection clipboard";
    QGuiApplication::clipboard()->setText("5\n6", QClipboard::Selection);
    QString inEdit;
    const std::string answer = Ask([&](PromptDialog* d) {
        QTest::mouseClick(d->Edit(), Qt::MiddleButton);
        inEdit = d->Edit()->text();
        d->findChild<QPushButton*>("PromptOk")->click();
    });
    EXPECT_EQ(inEdit, "5");
    EXPECT_EQ(answer, "5");
    EXPECT_EQ(Current().Pending(), 1u);
}

// One cell is pasted as a plain edit pastes it, at the cursor or over the
// selection, but without its line end; a cell longer than the edit answers
// whole (cut one character beyond it), so that the conversion refuses it.
TEST_F(PromptPaste, OneCellIsPastedAsTypedWithoutItsLineEnd) {
    const struct {
        const char* name;
        QString clip;
        std::function<void(QLineEdit*)> before;
        std::string answer;
    } cases[] = {
        {"over the selected default", "42", [](QLineEdit*) {}, "42"},
        {"at the cursor", "42",
         [](QLineEdit* e) {
             e->setText("1|9");
             e->setCursorPosition(2);
         },
         "1|429"},
        {"with a line end", "42\n", [](QLineEdit*) {}, "42"},
        {"with CR LF", "42\r\n", [](QLineEdit*) {}, "42"},
        {"a year with its line end", "2000\n", [](QLineEdit*) {}, "2000"},
        {"longer than the edit", QString(300, QLatin1Char('4')), [](QLineEdit*) {},
         std::string(256, '4')},
        {"a single empty line", "\n", [](QLineEdit*) {}, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetClipboard(c.clip);
        QString line = "unset";
        const std::string answer = Ask([&](PromptDialog* d) {
            c.before(d->Edit());
            QTest::keyClick(d->Edit(), Qt::Key_V, Qt::ControlModifier);
            line = RemainingLine(d);
            d->findChild<QPushButton*>("PromptOk")->click();
        });
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(line, "");
        EXPECT_EQ(Current().Pending(), 0u);
    }
}

// What the edit and the line show after a paste at the sample's value
// prompt or the regression's X prompt, and what "OK" leaves to answer next:
// a header above one value, a single column at the X prompt, values ending
// in STOP (which is not counted among them, but answers in its turn), rows of
// X and Y with an odd number of cells beyond 499 pairs.
TEST_F(PromptPaste, TheEditAndTheLineAfterAHeaderOrAtTheXPrompt) {
    PromptCapacity sample;
    sample.answers = 499;
    sample.stopWord = true;
    PromptCapacity x = sample;
    x.answers = 998;
    x.stride = 2;
    std::string column, rows;
    for (int i = 0; i < 1001; ++i) column += "7\n";
    for (int i = 0; i < 499; ++i) rows += "1\t2\n";
    const struct {
        const char* name;
        std::string clip;
        const PromptCapacity& capacity;
        QString edit;
        QString line;
        std::size_t pending;
    } cases[] = {
        {"a header above one value", "Hb\n42", sample, "42",
         "Первая строка — заголовок, она пропущена", 0},
        {"a header above one value, CR LF", "Hb\r\n42\r\n", sample, "42",
         "Первая строка — заголовок, она пропущена", 0},
        {"a header above one value at the X prompt", "X\n42", x, "42",
         "Первая строка — заголовок, она пропущена", 0},
        {"a header above one pair", "X\tY\n1\t2", x, "1",
         "1 пара из буфера обмена будет введена по очереди\n"
         "Первая строка — заголовок, она пропущена",
         1},
        {"a single column at the X prompt", "1\n2\n3\n4", x, "1",
         "Ещё 3 значения из буфера обмена будут введены по очереди", 3},
        {"values ending in STOP", "1\n2\n3\nSTOP", sample, "1",
         "Ещё 2 значения из буфера обмена будут введены по очереди", 3},
        {"a single column beyond 499 pairs", column, x, "7",
         "Ещё 997 значений из буфера обмена будут введены по очереди\n"
         "3 значения сверх 499 пар не будут введены",
         997},
        {"one cell beyond 499 pairs", rows + "5", x, "1",
         "499 пар из буфера обмена будут введены по очереди\n"
         "1 пара сверх 499 пар не будет введена",
         997},
        {"three cells beyond 499 pairs", rows + "3\t4\n5", x, "1",
         "499 пар из буфера обмена будут введены по очереди\n"
         "2 пары сверх 499 пар не будут введены",
         997},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Drop();
        SetClipboard(QString::fromStdString(c.clip));
        QString inEdit, line;
        PromptUser user({[&](PromptDialog* d) {
            QTest::keyClick(d->Edit(), Qt::Key_V, Qt::ControlModifier);
            inEdit = d->Edit()->text();
            line = RemainingLine(d);
            d->findChild<QPushButton*>("PromptOk")->click();
        }});
        const std::string answer = Current().Ask("c", "p", "1", c.capacity);
        EXPECT_EQ(user.Unused(), 0u);
        EXPECT_EQ(inEdit, c.edit);
        EXPECT_EQ(answer, c.edit.toStdString());
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(Current().Pending(), c.pending);
    }
}

TEST_F(PromptPaste, EveryWayOutButOkDropsTheList) {
    const std::pair<const char*, std::function<void(PromptDialog*)>> ways[] = {
        {"Cancel", [](PromptDialog* d) { d->findChild<QPushButton*>("PromptCancel")->click(); }},
        {"Esc", [](PromptDialog* d) { QTest::keyClick(d->Edit(), Qt::Key_Escape); }},
        {"closed", [](PromptDialog* d) { d->close(); }},
    };
    for (const auto& [name, leave] : ways) {
        SCOPED_TRACE(name);
        SetClipboard("7\t8\t9");
        const std::string answer = Ask(
            [&](PromptDialog* d) {
                QTest::keyClick(d->Edit(), Qt::Key_V, Qt::ControlModifier);
                leave(d);
            },
            "12");
        EXPECT_EQ(answer, "12");
        EXPECT_EQ(Current().Pending(), 0u);
    }
}

// A second paste of a block replaces the list and the count; typing over the
// first cell keeps the list.
TEST_F(PromptPaste, TheLineFollowsTheLastBlockPasted) {
    std::vector<QString> lines;
    const std::string answer = Ask([&](PromptDialog* d) {
        SetClipboard("1\n2\n3\n4\n5\n6");
        QTest::keyClick(d->Edit(), Qt::Key_V, Qt::ControlModifier);
        lines.push_back(RemainingLine(d));
        SetClipboard("10\n20");
        QTest::keyClick(d->Edit(), Qt::Key_V, Qt::ControlModifier);
        lines.push_back(RemainingLine(d));
        QTest::keyClicks(d->Edit(), "5");
        lines.push_back(RemainingLine(d));
        d->findChild<QPushButton*>("PromptOk")->click();
    });
    EXPECT_EQ(lines,
              (std::vector<QString>{"Ещё 5 значений из буфера обмена будут введены по очереди",
                                    "Ещё 1 значение из буфера обмена будет введено по очереди",
                                    "Ещё 1 значение из буфера обмена будет введено по очереди"}));
    EXPECT_EQ(answer, "105");
    EXPECT_EQ(Current().Pending(), 1u);
    EXPECT_EQ(Current().Ask("c", "p", "d"), "20");
}

// The first cell, longer than the edit, shows what fits; accepted untouched it
// answers whole (up to one character beyond the edit), so that the conversion
// refuses it; edited, it is typed text.
TEST_F(PromptPaste, AnOverlongFirstCellAnswersWhole) {
    const std::string cell(300, '9');
    SetClipboard(QString::fromStdString(cell + "\n1"));
    QString inEdit;
    EXPECT_EQ(Ask([&](PromptDialog* d) {
                  QTest::keyClick(d->Edit(), Qt::Key_V, Qt::ControlModifier);
                  inEdit = d->Edit()->text();
                  d->findChild<QPushButton*>("PromptOk")->click();
              }),
              std::string(256, '9'));  // refused by the conversion, naming its first 255
    EXPECT_EQ(inEdit, QString(255, QLatin1Char('9')));
    Drop();

    SetClipboard(QString::fromStdString(cell + "\n1"));
    EXPECT_EQ(Ask([&](PromptDialog* d) {
                  QTest::keyClick(d->Edit(), Qt::Key_V, Qt::ControlModifier);
                  QTest::keyClick(d->Edit(), Qt::Key_Backspace);
                  d->findChild<QPushButton*>("PromptOk")->click();
              }),
              std::string(254, '9'));
}

// The pending answers count down, one per prompt, with no dialog shown.
TEST_F(PromptPaste, TheListAnswersTheFollowingPromptsInTurn) {
    std::string block;
    for (int i = 1; i <= 120; ++i) block += std::to_string(i) + "\r\n";
    PromptUser user({PromptUser::Paste(block), PromptUser::Type("typed")});
    EXPECT_EQ(Current().Ask("c", "p", "1"), "1");
    for (std::size_t i = 2; i <= 120; ++i) {
        EXPECT_EQ(Current().Pending(), 121 - i);
        EXPECT_EQ(Current().Ask("c", "p", "d"), std::to_string(i));
    }
    EXPECT_EQ(user.Dialogs(), 1u);
    EXPECT_EQ(Current().Ask("c", "p", "d"), "typed");
    EXPECT_EQ(user.Dialogs(), 2u);
}

// A block of two columns at a value question: the chooser shows the column
// meant, and the keyboard moves it to another column or to every cell row by
// row; the edit, the line and the answers follow the choice.
TEST_F(PromptPaste, TheColumnsOfAWideBlockAreChosenFromTheKeyboard) {
    SetDecimalSeparator(".");
    SetClipboard("№\tHb\r\n1\t130\r\n2\t128.5\r\n3\t141\r\n");
    std::vector<QString> texts, lines, edits;
    bool tabReachesTheChooser = false;
    const std::string answer = Ask([&](PromptDialog* d) {
        auto* columns = d->findChild<QComboBox*>("PromptColumns");
        ASSERT_NE(columns, nullptr);
        EXPECT_FALSE(columns->isVisibleTo(d));
        QTest::keyClick(d->Edit(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(columns->isVisibleTo(d));
        auto look = [&] {
            texts.push_back(columns->currentText());
            lines.push_back(RemainingLine(d));
            edits.push_back(d->Edit()->text());
        };
        look();
        d->Edit()->setFocus();
        QTest::keyClick(d->Edit(), Qt::Key_Tab);
        tabReachesTheChooser = QTest::qWaitFor([&] { return columns->hasFocus(); }, 2000);
        QTest::keyClick(columns, Qt::Key_Up);
        look();
        QTest::keyClick(columns, Qt::Key_Down);
        QTest::keyClick(columns, Qt::Key_Down);
        look();
        QTest::keyClick(columns, Qt::Key_Up);
        look();
        d->findChild<QPushButton*>("PromptOk")->click();
    });
    EXPECT_TRUE(tabReachesTheChooser);
    EXPECT_EQ(texts,
              (std::vector<QString>{"Столбец «Hb»", "Столбец «№»",
                                    "Все ячейки подряд, строка за строкой", "Столбец «Hb»"}));
    const QString header = "\nПервая строка — заголовок, она пропущена";
    EXPECT_EQ(lines, (std::vector<QString>{
                         "3 значения из столбца «Hb» будут введены по очереди" + header,
                         "3 значения из столбца «№» будут введены по очереди" + header,
                         "Ещё 5 значений из буфера обмена будут введены по очереди" + header,
                         "3 значения из столбца «Hb» будут введены по очереди" + header}));
    EXPECT_EQ(edits, (std::vector<QString>{"130", "1", "1", "130"}));
    EXPECT_EQ(answer, "130");
    EXPECT_EQ(Current().Ask("c", "p", "d"), "128.5");
    EXPECT_EQ(Current().Ask("c", "p", "d"), "141");
    EXPECT_EQ(Current().Pending(), 0u);
}

// A clipboard another program fills as a spreadsheet does: its UTF-8 bytes
// (and, on request, its text). Counts what is asked of it.
class SheetMimeData : public QMimeData {
public:
    explicit SheetMimeData(QByteArray bytes) : bytes_(std::move(bytes)) {}
    QStringList formats() const override {
        return {QStringLiteral("text/plain;charset=utf-8"), QStringLiteral("text/plain")};
    }
    bool hasFormat(const QString& format) const override { return formats().contains(format); }
    mutable int textsAsked = 0, bytesAsked = 0;

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override {
        if (!hasFormat(format)) return {};
        if (type.id() == QMetaType::QString) {
            ++textsAsked;
            return QString::fromUtf8(bytes_);
        }
        ++bytesAsked;
        return bytes_;
    }

private:
    QByteArray bytes_;
};

// A paste of the clipboard's bytes reads them, never the text, and reads them
// again when the choice of separator or columns changes, as a text is read.
TEST_F(PromptPaste, TheClipboardsBytesAreReadAsItsText) {
    SetDecimalSeparator(",");
    const QByteArray block = "№ пациента\tHb\r\n1\t130.5\r\n2\tноль\r\n";
    for (const bool asBytes : {false, true}) {
        SCOPED_TRACE(asBytes ? "bytes" : "text");
        Drop();
        QPointer<SheetMimeData> sheet;
        if (asBytes) {
            sheet = new SheetMimeData(block);
            QGuiApplication::clipboard()->setMimeData(sheet);
        } else {
            SetClipboard(QString::fromUtf8(block));
        }
        std::vector<QString> lines, edits;
        const std::string answer = Ask([&](PromptDialog* d) {
            auto* columns = d->findChild<QComboBox*>("PromptColumns");
            auto* separator = d->findChild<QCheckBox*>("PromptSeparator");
            ASSERT_NE(columns, nullptr);
            ASSERT_NE(separator, nullptr);
            QTest::keyClick(d->Edit(), Qt::Key_V, Qt::ControlModifier);
            auto look = [&] {
                lines.push_back(RemainingLine(d));
                edits.push_back(d->Edit()->text());
            };
            look();
            QTest::keyClick(separator, Qt::Key_Space);
            look();
            QTest::keyClick(columns, Qt::Key_Up);
            look();
            d->findChild<QPushButton*>("PromptOk")->click();
        });
        const QString header = "\nПервая строка — заголовок, она пропущена";
        EXPECT_EQ(lines,
                  (std::vector<QString>{
                      "2 значения из столбца «Hb» будут введены по очереди" + header +
                          "\nЧисла записаны с точкой, а десятичный знак здесь — запятая (1 "
                          "ячейка)\nСтрока 2, столбец B: «130.5» — не число; ввод остановится "
                          "на ней (ещё 1 такая)",
                      "2 значения из столбца «Hb» будут введены по очереди" + header +
                          "\n1 значение с точкой будет введено с запятой\nСтрока 3, столбец B: "
                          "«ноль» — не число; ввод остановится на ней",
                      "2 значения из столбца «№ пациента» будут введены по очереди" + header}));
        EXPECT_EQ(edits, (std::vector<QString>{"130.5", "130,5", "1"}));
        EXPECT_EQ(answer, "1");
        EXPECT_EQ(Current().Ask("c", "p", "d"), "2");
        EXPECT_EQ(Current().Pending(), 0u);
        if (asBytes) {
            ASSERT_FALSE(sheet.isNull());
            EXPECT_EQ(sheet->textsAsked, 0);
            EXPECT_EQ(sheet->bytesAsked, 1);  // the choices read the bytes kept
        }
    }
    SetDecimalSeparator(".");
}

// Points under a decimal comma: the line says so, and the check box (Space)
// reads this paste with the comma; typed answers stay as typed.
TEST_F(PromptPaste, TheOtherSeparatorIsReadOnlyWhenChosen) {
    SetDecimalSeparator(",");
    SetClipboard("1,5\n128.5\n2.25");
    QString before, after, box;
    const std::string answer = Ask([&](PromptDialog* d) {
        auto* separator = d->findChild<QCheckBox*>("PromptSeparator");
        ASSERT_NE(separator, nullptr);
        QTest::keyClick(d->Edit(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(separator->isVisibleTo(d));
        EXPECT_FALSE(separator->isChecked());
        box = separator->text();
        before = RemainingLine(d);
        QTest::keyClick(separator, Qt::Key_Space);
        after = RemainingLine(d);
        d->findChild<QPushButton*>("PromptOk")->click();
    });
    EXPECT_EQ(box, "Читать точку как запятую");
    EXPECT_EQ(before,
              "Ещё 2 значения из буфера обмена будут введены по очереди\n"
              "Числа записаны с точкой, а десятичный знак здесь — запятая (2 ячейки)\n"
              "Строка 2: «128.5» — не число; ввод остановится на ней (ещё 1 такая)");
    EXPECT_EQ(after,
              "Ещё 2 значения из буфера обмена будут введены по очереди\n"
              "2 значения с точкой будут введены с запятой");
    EXPECT_EQ(answer, "1,5");
    EXPECT_EQ(Current().Ask("c", "p", "d"), "128,5");
    EXPECT_EQ(Current().Ask("c", "p", "d"), "2,25");
    Drop();
    // Without the choice, the cells answer as pasted.
    SetClipboard("1,5\n128.5");
    EXPECT_EQ(Ask([](PromptDialog* d) {
                  QTest::keyClick(d->Edit(), Qt::Key_V, Qt::ControlModifier);
                  d->findChild<QPushButton*>("PromptOk")->click();
              }),
              "1,5");
    EXPECT_EQ(Current().Ask("c", "p", "d"), "128.5");
    Drop();
    // A single cell is pasted as typed: nothing to choose.
    SetClipboard("1.5");
    bool offered = true;
    EXPECT_EQ(Ask([&](PromptDialog* d) {
                  QTest::keyClick(d->Edit(), Qt::Key_V, Qt::ControlModifier);
                  offered = d->findChild<QCheckBox*>("PromptSeparator")->isVisibleTo(d);
                  d->findChild<QPushButton*>("PromptOk")->click();
              }),
              "1.5");
    EXPECT_FALSE(offered);
    SetDecimalSeparator(".");
}

// Rows "X<TAB>Y" at a Y question leave this Y to the edit and answer from the
// next X on; an almost-block at the first year enters nothing.
TEST_F(PromptPaste, BlocksThatDoNotFitTheQuestionAreNeverShifted) {
    SetDecimalSeparator(".");
    PromptCapacity y;
    y.answers = 997;
    y.stride = 2;
    y.place = 1;
    y.stopWord = true;
    SetClipboard("10\t1\n20\t2");
    QString inEdit, line;
    EXPECT_EQ(AskFor(y,
                     [&](PromptDialog* d) {
                         QTest::keyClicks(d->Edit(), "7");
                         QTest::keyClick(d->Edit(), Qt::Key_V, Qt::ControlModifier);
                         inEdit = d->Edit()->text();
                         line = RemainingLine(d);
                         d->findChild<QPushButton*>("PromptOk")->click();
                     }),
              "7");
    EXPECT_EQ(inEdit, "7");
    EXPECT_EQ(line,
              "Этот Y — из поля ввода; 2 пары из буфера обмена будут введены со следующего X");
    for (const char* next : {"10", "1", "20", "2"}) EXPECT_EQ(Current().Ask("c", "p", "d"), next);
    Drop();

    PromptCapacity first;
    first.kind = PromptCapacity::Kind::FirstYear;
    first.answers = 501;
    first.longestPeriod = 499;
    SetClipboard("2000\t1\n2001\t2\n2003\t3");
    EXPECT_EQ(AskFor(
                  first,
                  [&](PromptDialog* d) {
                      QTest::keyClick(d->Edit(), Qt::Key_V, Qt::ControlModifier);
                      inEdit = d->Edit()->text();
                      line = RemainingLine(d);
                      d->findChild<QPushButton*>("PromptOk")->click();
                  },
                  "1999"),
              "1999");
    EXPECT_EQ(inEdit, "1999");
    EXPECT_EQ(line,
              "Почти блок «год ⇥ значение»: строка 3: 2003 год вместо 2002 — пропуск. "
              "Из буфера обмена ничего не будет введено");
    EXPECT_EQ(Current().Pending(), 0u);
}

// A list belongs to its run: an error leaving the run drops it before the
// error reaches the handler that shows it.
TEST_F(PromptPaste, AnErrorDropsTheListBeforeItIsShown) {
    std::vector<std::size_t> pendingAtBox;
    SetErrorDisplay([&](const std::string&) { pendingAtBox.push_back(Current().Pending()); });
    PromptUser user({PromptUser::Paste("1\n2\n3")});
    RunGuarded([] {
        const Prompt::Run run(Current());
        Current().Ask("c", "p", "d");
        throw Exception("'x' is not a valid floating point value");
    });
    SetErrorDisplay(nullptr);
    EXPECT_EQ(pendingAtBox, std::vector<std::size_t>{0});
}

}  // namespace
}  // namespace olv
