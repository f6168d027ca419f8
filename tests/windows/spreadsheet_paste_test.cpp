// The HTML that the table copies put on the clipboard, opened by a real
// spreadsheet's HTML importer (Gnumeric's ssconvert) under a Russian locale,
// gives cells that hold numbers, not texts: the spreadsheet's own file, as it
// saves it, says of each cell whether it holds a number or a text.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Conversions.h"
#include "memo/Memo.h"
#include "tests/support/Recorders.h"
#include "tests/support/ScriptedPrompt.h"
#include "windows/BasicStatisticsWindow.h"
#include "windows/RegressionWindow.h"

namespace olv {
namespace {

using test::ScriptedPrompt;

class SpreadsheetPaste : public ::testing::Test {
protected:
    void SetUp() override {
        ssconvert_ = QStandardPaths::findExecutable(QStringLiteral("ssconvert"));
        if (ssconvert_.isEmpty())
            GTEST_SKIP() << "ssconvert (Debian package gnumeric) is not installed";
        QProcess locales;
        locales.start(QStringLiteral("locale"), {QStringLiteral("-a")});
        ASSERT_TRUE(locales.waitForFinished(30000));
        if (!QString::fromLocal8Bit(locales.readAllStandardOutput())
                 .contains(QStringLiteral("ru_RU.utf8"), Qt::CaseInsensitive))
            GTEST_SKIP() << "the locale ru_RU.UTF-8 is not generated (scripts/setup.sh does)";
        SetDecimalSeparator(",");
    }
    void TearDown() override { SetDecimalSeparator("."); }

    // The clipboard's HTML imported under ru_RU.UTF-8 and saved as the
    // spreadsheet's own (uncompressed XML) file, read back row by row: the
    // cells parted by ";", a cell holding a number as "#" and the number to
    // 15 significant digits, a text as it is.
    std::string Imported() {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        EXPECT_TRUE(data && data->hasHtml());
        if (!data || !data->hasHtml()) return {};
        QTemporaryDir dir;
        EXPECT_TRUE(dir.isValid());
        QFile html(dir.filePath(QStringLiteral("copy.html")));
        EXPECT_TRUE(html.open(QIODevice::WriteOnly));
        html.write(data->data(QStringLiteral("text/html")));
        html.close();
        QProcess convert;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("ru_RU.UTF-8"));
        env.insert(QStringLiteral("HOME"), dir.path());
        env.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
        convert.setProcessEnvironment(env);
        const QString out = dir.filePath(QStringLiteral("cells.xml"));
        convert.start(ssconvert_, {QStringLiteral("-T"), QStringLiteral("Gnumeric_XmlIO:sax:0"),
                                   html.fileName(), out});
        EXPECT_TRUE(convert.waitForFinished(60000)) << "ssconvert did not finish";
        EXPECT_EQ(convert.exitCode(), 0) << convert.readAllStandardError().toStdString();
        QFile cells(out);
        EXPECT_TRUE(cells.open(QIODevice::ReadOnly));

        std::map<int, std::map<int, QString>> grid;
        QXmlStreamReader xml(&cells);
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement() || xml.name() != QLatin1String("Cell")) continue;
            const auto at = xml.attributes();
            const int row = at.value(QLatin1String("Row")).toInt();
            const int col = at.value(QLatin1String("Col")).toInt();
            const bool number = at.value(QLatin1String("ValueType")) == QLatin1String("40");
            const QString text = xml.readElementText();
            grid[row][col] =
                number ? QLatin1Char('#') + QString::number(text.toDouble(), 'g', 15) : text;
        }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        QString rows;
        for (const auto& [row, cellsOfRow] : grid) {
            QStringList line;
            for (const auto& [col, text] : cellsOfRow) {
                while (line.size() < col) line << QString();
                line << text;
            }
            rows += line.join(QLatin1Char(';')) + QLatin1Char('\n');
        }
        return rows.toStdString();
    }

    QString ssconvert_;
    test::NoticeRecorder notices;
    test::ErrorRecorder errors;
};

TEST_F(SpreadsheetPaste, TheResultsCopyGivesNumbers) {
    olv::BasicStatisticsWindow window{test::WindowPrompt()};
    {
        ScriptedPrompt prompt(test::WindowPrompt(), {"1", "2", "3", "4", "STOP"});
        window.findChild<QPushButton*>("Button1")->click();
    }
    ASSERT_TRUE(errors.errors.empty()) << errors.errors.front();
    for (QAction* a : window.actions())
        if (a->text() == "Копировать результаты") a->trigger();
    EXPECT_EQ(Imported(), std::string("m2;#7.5\n"
                                      "m3;#25\n"
                                      "m4;#88.5\n"
                                      "m1;#2.5\n"
                                      "M2;#1.25\n"
                                      "M3;#0\n"
                                      "M4;#2.5625\n"
                                      "Среднее;#2.5\n"
                                      "N=;#4\n"
                                      "Дисперсия;#1.25\n"
                                      "ст.отклонение;#1.11803398874989\n"
                                      "Несмещенная дисперсия;#1.66666662693024\n"
                                      "A;#0\n"
                                      "E;#-1.36\n"
                                      "U3;#0.717137165600636\n"
                                      "U4;#0.581914373962646\n"
                                      "MIN;#1\n"
                                      "MAX;#4\n"
                                      "Выводы;Закон распределения чисел можно отличным от "
                                      "нормального\n"));
}

TEST_F(SpreadsheetPaste, TheCoefficientTableGivesNumbers) {
    olv::RegressionWindow window{test::WindowPrompt()};
    {
        ScriptedPrompt prompt(test::WindowPrompt(), {"1", "5", "2", "3", "4", "2", "STOP"});
        window.findChild<QPushButton*>("Button1")->click();
    }
    ASSERT_TRUE(errors.errors.empty()) << errors.errors.front();
    const std::unique_ptr<QMenu> menu(window.findChild<Memo*>("Memo3")->ContextMenu(QPoint(2, 2)));
    for (QAction* a : menu->actions())
        if (a->text() == "Копировать как таблицу") a->trigger();
    EXPECT_EQ(Imported(),
              std::string("Зависимость;r;a;b\n"
                          "Линейной зависимости;#-0.92857152223587;#-0.928571403026581;#5.5\n"
                          "зависимость 1/(ax+b);#0.992064595222473;#0.0976190641522408;"
                          "#0.116666615009308\n"
                          "зависимость b+a/x;#1;#4;#1\n"
                          "зависимость x/(ax+b);#0.996720314025879;#0.609523832798004;"
                          "#-0.466666698455811\n"
                          "зависимость b*aEx;#-0.967305183410645;#0.747695744037628;"
                          "#6.12372398376465\n"
                          "зависимость b*eEax;#-0.967305302619934;#-0.290759146213531;"
                          "#6.12372446060181\n"));
}

}  // namespace
}  // namespace olv
