// Results out of the real windows: every memo and chart has its context menu,
// the result edits copy, and the trend's per-year columns copy as a table.
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "chart/ChartExport.h"
#include "core/Conversions.h"
#include "desktop/Confirmation.h"
#include "memo/Memo.h"
#include "tests/support/Recorders.h"
#include "tests/support/ScriptedPrompt.h"
#include "windows/BasicStatisticsWindow.h"
#include "windows/RegressionWindow.h"
#include "windows/TrendWindow.h"

namespace olv {
namespace {

using test::ScriptedPrompt;

QAction* Entry(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions())
        if (a->text().section(QLatin1Char('\t'), 0, 0) == text) return a;
    return nullptr;
}

TEST(ResultsOut, EveryMemoAndChartOfEveryWindowHasItsMenu) {
    olv::TrendWindow trend{test::WindowPrompt()};
    olv::BasicStatisticsWindow basic{test::WindowPrompt()};
    olv::RegressionWindow regression{test::WindowPrompt()};
    for (QWidget* window : std::initializer_list<QWidget*>{&trend, &basic, &regression}) {
        SCOPED_TRACE(window->objectName().toStdString());
        const auto memos = window->findChildren<Memo*>();
        EXPECT_FALSE(memos.isEmpty());
        for (Memo* memo : memos) {
            SCOPED_TRACE(memo->objectName().toStdString());
            const std::unique_ptr<QMenu> menu(memo->ContextMenu(QPoint(2, 2)));
            EXPECT_NE(Entry(menu.get(), "Копировать всё"), nullptr);
            EXPECT_NE(Entry(menu.get(), "&Копировать"), nullptr);
            EXPECT_EQ(memo->contextMenuPolicy(), Qt::CustomContextMenu);
        }
        const auto charts = window->findChildren<QCustomPlot*>();
        EXPECT_FALSE(charts.isEmpty());
        for (QCustomPlot* chart : charts) {
            SCOPED_TRACE(chart->objectName().toStdString());
            EXPECT_EQ(chart->contextMenuPolicy(), Qt::CustomContextMenu);
        }
    }
    // Only the trend's four per-year columns copy as a table.
    for (const char* name : {"Memo1", "Memo2", "Memo3", "Memo4", "Memo5", "Memo6", "Memo7"}) {
        SCOPED_TRACE(name);
        auto* memo = trend.findChild<Memo*>(name);
        const std::unique_ptr<QMenu> menu(memo->ContextMenu(QPoint(2, 2)));
        const bool perYear = std::string(name) <= "Memo4";
        EXPECT_EQ(Entry(menu.get(), "Копировать как таблицу") != nullptr, perYear);
    }
}

class TableCopies : public ::testing::Test {
protected:
    void TearDown() override { SetDecimalSeparator("."); }
    test::NoticeRecorder notices;
    test::ErrorRecorder errors;
};

// The HTML table's rows read back, each cell as its tag and its unescaped
// text ("th Год", "td 2,5").
QList<QStringList> HtmlCells(const QString& html) {
    static const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"));
    static const QRegularExpression cell(QStringLiteral("<(t[hd])>(.*?)</\\1>"));
    QList<QStringList> rows;
    for (const QRegularExpressionMatch& r : row.globalMatch(html)) {
        QStringList cells;
        for (const QRegularExpressionMatch& c : cell.globalMatch(r.captured(1))) {
            QString text = c.captured(2);
            text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            cells << c.captured(1) + QLatin1Char(' ') + text;
        }
        rows << cells;
    }
    return rows;
}

// The clipboard holds `text` as text/plain and the same rows as text/html:
// the first `headerRows` rows' cells as <th>, the others' as <td>, an empty
// row as one empty cell.
void ExpectTextAndHtml(const QString& text, int headerRows) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), text);
    ASSERT_TRUE(data->hasHtml());
    EXPECT_TRUE(data->html().contains(QStringLiteral("charset=utf-8")));
    QList<QStringList> expected;
    QStringList lines = text.split(QLatin1Char('\n'));
    lines.removeLast();  // after the last line feed
    for (const QString& line : lines) {
        QStringList cells;
        const char* tag = expected.size() < headerRows ? "th " : "td ";
        for (const QString& c : line.split(QLatin1Char('\t'))) cells << QLatin1String(tag) + c;
        expected << cells;
    }
    EXPECT_EQ(HtmlCells(data->html()), expected);
}

void Click(QWidget& window, const std::vector<ScriptedPrompt::Answer>& answers) {
    ScriptedPrompt prompt(test::WindowPrompt(), answers);
    window.findChild<QPushButton*>("Button1")->click();
}

// A rising and a falling run of the window's own worked examples, with "," as
// the user's separator; between them a run that ended at its growth (a zero
// first trend value) and one that wrote nothing. Each run's years, then its
// a, b, growth factor and rate of increase on its first row and its
// conclusion's lines one to a row; an empty row between runs. The runs follow
// one another within one turn of the event loop.
TEST_F(TableCopies, TrendCopiesEveryRunsYearsCoefficientsAndConclusionsAsTextAndHtml) {
    SetDecimalSeparator(",");
    olv::TrendWindow window{test::WindowPrompt()};
    Click(window, {"2000", "2002", "10", "12", "14"});
    Click(window, {"2000", "2002", "0", "1", "2"});
    Click(window, {"20o0"});
    Click(window, {"2000", "2001", "12", "10"});
    EXPECT_EQ(errors.errors, (std::vector<std::string>{"Floating point division by zero.",
                                                       "'20o0' is not a valid integer value."}));
    const QString table = QString::fromUtf8(
        "Год\tЗаболеваемость\tY=a+bxi\tdelta I=Yi-(a+bxi)\ta\tb\tТемп роста\tТемп прироста\t"
        "Выводы\n"
        "2000\t10\t10\t0\t8\t2\t1,18321595661992\t18,3215961456299\t"
        "Заболеваемость имеет тенденцию к повышению\n"
        "2001\t12\t12\t0\t\t\t\t\tтенденция резко выраженая\n"
        "2002\t14\t14\t0\t\t\t\t\t\n"
        "\n"
        "2000\t0\t0\t0\t-1\t1\t\t\t\n"
        "2001\t1\t1\t0\t\t\t\t\t\n"
        "2002\t2\t2\t0\t\t\t\t\t\n"
        "\n"
        "2000\t12\t12\t0\t14\t-2\t0,833333333333333\t-16,6666660308838\t"
        "Заболеваемость имеет тенденцию к снижению\n"
        "2001\t10\t10\t0\t\t\t\t\tтенденция резко выраженая\n");
    auto* status = window.findChild<QStatusBar*>("StatusBar1");
    ASSERT_NE(status, nullptr);
    for (const char* name : {"Memo1", "Memo2", "Memo3", "Memo4"}) {
        SCOPED_TRACE(name);
        status->clearMessage();
        QGuiApplication::clipboard()->clear();
        const std::unique_ptr<QMenu> menu(window.findChild<Memo*>(name)->ContextMenu(QPoint(2, 2)));
        Entry(menu.get(), "Копировать как таблицу")->trigger();
        ExpectTextAndHtml(table, 1);
        EXPECT_FALSE(status->currentMessage().isEmpty());
    }
}

// Before any run: the header row alone.
TEST_F(TableCopies, TrendIsTheHeaderAloneBeforeAnyRun) {
    olv::TrendWindow window{test::WindowPrompt()};
    const std::unique_ptr<QMenu> menu(window.findChild<Memo*>("Memo1")->ContextMenu(QPoint(2, 2)));
    Entry(menu.get(), "Копировать как таблицу")->trigger();
    ExpectTextAndHtml(QString::fromUtf8("Год\tЗаболеваемость\tY=a+bxi\tdelta I=Yi-(a+bxi)\ta\tb\t"
                                        "Темп роста\tТемп прироста\tВыводы\n"),
                      1);
}

// The regression's coefficients: the pairs (1, 5), (2, 3), (4, 2) (the
// digits as the independent reference gives them; the straight line's are
// -39/42, -39/42 and 5.5 worked by hand), then a run that a zero Y ended
// after the straight line, then one that wrote nothing.
TEST_F(TableCopies, RegressionCopiesEachRunsCoefficientsAsTextAndHtml) {
    SetDecimalSeparator(",");
    olv::RegressionWindow window{test::WindowPrompt()};
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Click(window, {"1", "5", "2", "3", "4", "2", "STOP"});
    Click(window, {"0,1", "1", "2", "0", "3", "2", "STOP"});
    Click(window, {"STOP"});
    EXPECT_EQ(errors.errors, (std::vector<std::string>{"Floating point division by zero.",
                                                       "Invalid floating point operation."}));
    const QString table = QString::fromUtf8(
        "Зависимость\tr\ta\tb\n"
        "Линейной зависимости\t-0,92857152223587\t-0,928571403026581\t5,5\n"
        "зависимость 1/(ax+b)\t0,992064595222473\t0,0976190641522408\t0,116666615009308\n"
        "зависимость b+a/x\t1\t4\t1\n"
        "зависимость x/(ax+b)\t0,996720314025879\t0,609523832798004\t-0,466666698455811\n"
        "зависимость b*aEx\t-0,967305183410645\t0,747695744037628\t6,12372398376465\n"
        "зависимость b*eEax\t-0,967305302619934\t-0,290759146213531\t6,12372446060181\n"
        "\n"
        "Линейной зависимости\t0,339422166347504\t0,230414792895317\t0,60829484462738\n");
    // Only the coefficients' memo copies as a table.
    for (const char* name : {"Memo1", "Memo2", "Memo4"}) {
        const std::unique_ptr<QMenu> menu(window.findChild<Memo*>(name)->ContextMenu(QPoint(2, 2)));
        EXPECT_EQ(Entry(menu.get(), "Копировать как таблицу"), nullptr) << name;
    }
    QGuiApplication::clipboard()->clear();
    const std::unique_ptr<QMenu> menu(window.findChild<Memo*>("Memo3")->ContextMenu(QPoint(2, 2)));
    ASSERT_NE(Entry(menu.get(), "Копировать как таблицу"), nullptr);
    Entry(menu.get(), "Копировать как таблицу")->trigger();
    ExpectTextAndHtml(table, 1);
    const auto* note = window.findChild<QLabel*>(kConfirmationNoteName);
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), "Таблица скопирована в буфер обмена");
}

// The results in the edits can be selected and copied.
TEST(ResultsOut, TheResultEditsCopy) {
    test::NoticeRecorder notices;
    test::ErrorRecorder errors;
    olv::BasicStatisticsWindow window{test::WindowPrompt()};
    {
        ScriptedPrompt prompt(test::WindowPrompt(), {"1", "2", "4", "STOP"});
        window.findChild<QPushButton*>("Button1")->click();
    }
    window.show();
    auto* mean = window.findChild<QLineEdit*>("Edit8");
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(mean, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(mean, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "2.33333325386047");  // 7/3 as a single
    const std::unique_ptr<QMenu> menu(mean->createStandardContextMenu());
    EXPECT_NE(Entry(menu.get(), "&Копировать"), nullptr);
}

// The eighteen results of the sample 1, 2, 3, 4 with "," as the user's
// separator (the digits and the conclusion as OneTwoThreeFour of the window's
// own test works them out) and the conclusion, copied from the window's
// background and from an edit's menu.
class BasicStatisticsResults : public TableCopies {};

TEST_F(BasicStatisticsResults, CopyAllEighteenAndTheConclusionAsLabelledRows) {
    SetDecimalSeparator(",");
    olv::BasicStatisticsWindow window{test::WindowPrompt()};
    {
        ScriptedPrompt prompt(test::WindowPrompt(), {"1", "2", "3", "4", "STOP"});
        window.findChild<QPushButton*>("Button1")->click();
    }
    ASSERT_TRUE(errors.errors.empty()) << errors.errors.front();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QString table = QString::fromUtf8(
        "m2\t7,5\n"
        "m3\t25\n"
        "m4\t88,5\n"
        "m1\t2,5\n"
        "M2\t1,25\n"
        "M3\t0\n"
        "M4\t2,5625\n"
        "Среднее\t2,5\n"
        "N=\t4\n"
        "Дисперсия\t1,25\n"
        "ст.отклонение\t1,11803398874989\n"
        "Несмещенная дисперсия\t1,66666662693024\n"
        "A\t0\n"
        "E\t-1,36\n"
        "U3\t0,717137165600636\n"
        "U4\t0,581914373962646\n"
        "MIN\t1\n"
        "MAX\t4\n"
        "Выводы\tЗакон распределения чисел можно отличным от нормального\n");

    // The background's menu.
    EXPECT_EQ(window.contextMenuPolicy(), Qt::ActionsContextMenu);
    QAction* copy = nullptr;
    for (QAction* a : window.actions())
        if (a->text() == "Копировать результаты") copy = a;
    ASSERT_NE(copy, nullptr);
    QGuiApplication::clipboard()->clear();
    copy->trigger();
    ExpectTextAndHtml(table, 0);
    const auto* note = window.findChild<QLabel*>(kConfirmationNoteName);
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), "Результаты скопированы");

    // An edit's own menu, after its standard commands.
    for (const char* name : {"Edit1", "Edit12", "Edit18"}) {
        SCOPED_TRACE(name);
        auto* edit = window.findChild<QLineEdit*>(name);
        QGuiApplication::clipboard()->clear();
        emit edit->customContextMenuRequested(QPoint(4, 4));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        EXPECT_NE(Entry(menu, "&Копировать"), nullptr);
        ASSERT_NE(Entry(menu, "Копировать результаты"), nullptr);
        Entry(menu, "Копировать результаты")->trigger();
        menu->close();
        ExpectTextAndHtml(table, 0);
    }
}

// The conclusion is that of the run whose results the edits show: a run that
// ends before its results leaves the last one's, the next run brings its own.
TEST_F(BasicStatisticsResults, TheConclusionIsThatOfTheResultsShown) {
    olv::BasicStatisticsWindow window{test::WindowPrompt()};
    auto lastRow = [&window] {
        for (QAction* a : window.actions())
            if (a->text() == "Копировать результаты") a->trigger();
        QStringList rows = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
        EXPECT_EQ(rows.size(), 20);  // 19 rows and what follows the last line feed
        return rows.size() >= 2 ? rows[rows.size() - 2] : QString();
    };
    EXPECT_EQ(lastRow(), "Выводы");
    Click(window, {"1", "2", "3", "4", "STOP"});
    EXPECT_EQ(lastRow(), "Выводы\tЗакон распределения чисел можно отличным от нормального");
    Click(window, {"5", "5", "5", "STOP"});
    EXPECT_EQ(errors.errors, std::vector<std::string>{"Invalid floating point operation."});
    EXPECT_EQ(lastRow(), "Выводы\tЗакон распределения чисел можно отличным от нормального");
    Click(window, {"1", "3", "3", "3", "3", "4", "5", "STOP"});
    EXPECT_EQ(lastRow(), "Выводы\tЗакон распределения чисел можно считать нормальным");
}

// What the runs wrote stays as they wrote it: typed keys, deletions, pastes
// and cuts change no result edit and no memo that a run writes, and the
// copies then export the runs' texts; selecting, copying and the tab order
// stay. The regression's "Выводы" memo, which no run writes, takes the
// user's notes.
TEST_F(TableCopies, NoKeyOrPasteChangesWhatTheRunsWrote) {
    olv::BasicStatisticsWindow basic{test::WindowPrompt()};
    olv::TrendWindow trend{test::WindowPrompt()};
    olv::RegressionWindow regression{test::WindowPrompt()};
    Click(basic, {"1", "2", "3", "4", "STOP"});
    Click(trend, {"2000", "2002", "10", "12", "14"});
    Click(regression, {"1", "5", "2", "3", "4", "2", "STOP"});
    ASSERT_TRUE(errors.errors.empty()) << errors.errors.front();
    for (QWidget* window : std::initializer_list<QWidget*>{&basic, &trend, &regression}) {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    QList<QWidget*> results;
    for (int k = 1; k <= 18; ++k)
        results << basic.findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(k));
    results << basic.findChild<Memo*>("Memo1");
    for (int k = 1; k <= 7; ++k) results << trend.findChild<Memo*>(QStringLiteral("Memo%1").arg(k));
    for (int k = 1; k <= 3; ++k)
        results << regression.findChild<Memo*>(QStringLiteral("Memo%1").arg(k));
    auto textOf = [](QWidget* w) {
        if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
        return qobject_cast<QPlainTextEdit*>(w)->toPlainText();
    };
    auto strayKeys = [](QWidget* w) {
        QTest::keyClick(w, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(w, QStringLiteral("7 0"));
        QTest::keyClick(w, Qt::Key_Backspace);
        QTest::keyClick(w, Qt::Key_Home);
        QTest::keyClick(w, Qt::Key_Delete);
        QTest::keyClick(w, Qt::Key_Return);
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Insert, Qt::ShiftModifier);
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
    };
    for (QWidget* w : results) {
        ASSERT_NE(w, nullptr);
        SCOPED_TRACE(
            (w->window()->objectName() + QLatin1Char('/') + w->objectName()).toStdString());
        const QString before = textOf(w);
        QGuiApplication::clipboard()->setText(QStringLiteral("120\n7\n8"));
        strayKeys(w);
        EXPECT_EQ(textOf(w), before);
        EXPECT_TRUE(w->focusPolicy() & Qt::TabFocus);
    }

    // The keyboard still selects and copies.
    auto* years = trend.findChild<Memo*>("Memo1");
    QTest::keyClick(years, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(years, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_TRUE(years->textCursor().hasSelection());
    QTest::keyClick(years, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(years, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "\n2000\n2001\n2002");
    auto* m2 = basic.findChild<QLineEdit*>("Edit1");
    QTest::keyClick(m2, Qt::Key_Home);
    QTest::keyClick(m2, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(m2, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "7.5");

    // The copies export what the runs wrote.
    for (QAction* a : basic.actions())
        if (a->text() == "Копировать результаты") a->trigger();
    EXPECT_EQ(
        QGuiApplication::clipboard()->text(),
        QString::fromUtf8("m2\t7.5\nm3\t25\nm4\t88.5\nm1\t2.5\nM2\t1.25\nM3\t0\n"
                          "M4\t2.5625\nСреднее\t2.5\nN=\t4\nДисперсия\t1.25\n"
                          "ст.отклонение\t1.11803398874989\n"
                          "Несмещенная дисперсия\t1.66666662693024\nA\t0\nE\t-1.36\n"
                          "U3\t0.717137165600636\nU4\t0.581914373962646\nMIN\t1\nMAX\t4\n"
                          "Выводы\tЗакон распределения чисел можно отличным от нормального\n"));
    {
        const std::unique_ptr<QMenu> menu(years->ContextMenu(QPoint(2, 2)));
        Entry(menu.get(), "Копировать как таблицу")->trigger();
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QString::fromUtf8("Год\tЗаболеваемость\tY=a+bxi\tdelta I=Yi-(a+bxi)\ta\tb\t"
                                "Темп роста\tТемп прироста\tВыводы\n"
                                "2000\t10\t10\t0\t8\t2\t1.18321595661992\t18.3215961456299\t"
                                "Заболеваемость имеет тенденцию к повышению\n"
                                "2001\t12\t12\t0\t\t\t\t\tтенденция резко выраженая\n"
                                "2002\t14\t14\t0\t\t\t\t\t\n"));
    {
        const std::unique_ptr<QMenu> menu(
            regression.findChild<Memo*>("Memo3")->ContextMenu(QPoint(2, 2)));
        Entry(menu.get(), "Копировать как таблицу")->trigger();
    }
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(
        QString::fromUtf8("Зависимость\tr\ta\tb\n"
                          "Линейной зависимости\t-0.92857152223587\t-0.928571403026581\t5.5\n")));

    // The user's own notes.
    auto* notes = regression.findChild<Memo*>("Memo4");
    EXPECT_FALSE(notes->isReadOnly());
    for (const QChar c : QStringLiteral("заметка")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(notes, &press);
    }
    QGuiApplication::clipboard()->setText(QStringLiteral(" 2"));
    QTest::keyClick(notes, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(notes->toPlainText(), "заметка 2");
}

}  // namespace
}  // namespace olv
