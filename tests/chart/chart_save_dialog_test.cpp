// The save dialog as a user meets it: the name it proposes from the chart's
// title, the folder it remembers for the session, the question before a file
// is replaced (asked of the file that will be written, its suffix settled),
// and the confirmation after a copy or a save. The dialogs are answered by a
// driver on a timer that closes whatever it did not expect, so no test waits
// on a dialog.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chart/Chart.h"
#include "chart/ChartExport.h"
#include "tests/support/Recorders.h"

namespace olv {
namespace {

// Answers the modal dialogs in turn as they open, one step each; a dialog
// beyond the steps, or any still open after five seconds, is closed and
// counted as unexpected.
class DialogDriver {
public:
    using Step = std::function<void(QWidget* modal)>;
    explicit DialogDriver(std::vector<Step> steps) : steps_(std::move(steps)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
        timer_.start(10);
    }
    bool AllTaken() const { return next_ == steps_.size(); }
    std::vector<std::string> unexpected;

private:
    void Tick() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == last_) return;
        if (next_ < steps_.size() && ++ticks_ < 500) {
            last_ = modal;
            steps_[next_++](modal);
            return;
        }
        unexpected.push_back(modal->metaObject()->className());
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    }

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    int ticks_ = 0;
    QWidget* last_ = nullptr;  // the modal the last step answered, until another opens
    QTimer timer_;
};

QAbstractButton* AcceptButton(QFileDialog* dialog) {
    if (auto* box = dialog->findChild<QDialogButtonBox*>())
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == QDialogButtonBox::AcceptRole) return b;
    return nullptr;
}

// Types `path` into the file dialog with the filter chosen, and accepts.
DialogDriver::Step Choose(const QString& path, const QString& filter) {
    return [path, filter](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
        dialog->selectNameFilter(filter);
        dialog->selectFile(path);
        QAbstractButton* accept = AcceptButton(dialog);
        ASSERT_NE(accept, nullptr);
        accept->click();
    };
}

// Answers the question whether to replace a file, keeping its text.
DialogDriver::Step Answer(QMessageBox::StandardButton answer, QString* text) {
    return [answer, text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr) << modal->metaObject()->className();
        *text = box->text();
        box->button(answer)->click();
    };
}

DialogDriver::Step Close() {
    return [](QWidget* modal) {
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    };
}

const QString kPng = QStringLiteral("PNG (*.png)");
const QString kPdf = QStringLiteral("PDF (*.pdf)");
const QByteArray kOld = "the earlier file";

// A chart in a window with a status bar, as the main window has it.
class ChartSaveDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        chart = new Chart;
        window.setCentralWidget(chart);
        window.statusBar();
        window.resize(400, 330);
        chart->SetUp(QStringLiteral("  Диаграмма (Xi/Xsred):  итог  "));
        ChartSeries* line = chart->AddSeries("Series1", SeriesKind::Line, "", clRed);
        for (int i = 0; i < 5; ++i) AppendPoint(line, i % 3, std::to_string(i), clRed);
        window.show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(folder.isValid());
    }

    void Save() {
        const std::unique_ptr<QMenu> menu(chart->ContextMenu());
        menu->findChild<QAction*>("SaveChartImage")->trigger();
    }

    void Write(const QString& name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray Read(const QString& name) {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString Status() const { return window.statusBar()->currentMessage(); }

    QMainWindow window;
    Chart* chart = nullptr;
    QTemporaryDir folder;
    test::ErrorRecorder errors;
};

TEST(FileNameFromTitle, KeepsTheWordsAndDropsWhatAFileNameCannotHold) {
    const struct {
        const char* title;
        const char* name;
    } cases[] = {
        {"Сравнение фактического уровня заболеваемости с тенденцией",
         "Сравнение фактического уровня заболеваемости с тенденцией"},
        {"                Диаграмма разницы вводимых  и среднего  значения",
         "Диаграмма разницы вводимых и среднего значения"},
        {"Диаграмма (Xi-Xsred)", "Диаграмма (Xi-Xsred)"},
        {"a/b\\c:d*e?f\"g<h>i|j", "a b c d e f g h i j"},
        {"строка\nвторая\tтретья", "строка вторая третья"},
        {"..скрытый", "скрытый"},
        {"", "график"},
        {" / : ", "график"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(FileNameFromTitle(QString::fromUtf8(c.title)).toStdString(), c.name);
    }
    EXPECT_EQ(FileNameFromTitle(QString(300, QLatin1Char('x'))).size(), 120);
}

// The question is asked of the file the save writes: its suffix comes from
// the filter before the check.
TEST_F(ChartSaveDialogTest, TheQuestionCoversTheFileThatWillBeWritten) {
    // "silent" with the PNG filter, silent.png present: asked, and replaced.
    Write("silent.png", kOld);
    QString question;
    {
        DialogDriver driver(
            {Choose(folder.filePath("silent"), kPng), Answer(QMessageBox::Yes, &question)});
        Save();
        EXPECT_TRUE(driver.AllTaken());
        EXPECT_TRUE(driver.unexpected.empty());
    }
    EXPECT_NE(question.indexOf("silent.png"), -1) << question.toStdString();
    EXPECT_EQ(QImage::fromData(Read("silent.png"), "png").size(), chart->size() * 2);
    EXPECT_FALSE(QFile::exists(folder.filePath("silent")));

    // "report" with report and report.png present: asked about report.png;
    // answered no, the dialog comes back, and nothing changes.
    Write("report", kOld);
    Write("report.png", kOld);
    question.clear();
    {
        DialogDriver driver(
            {Choose(folder.filePath("report"), kPng), Answer(QMessageBox::No, &question), Close()});
        Save();
        EXPECT_TRUE(driver.AllTaken());
        EXPECT_TRUE(driver.unexpected.empty());
    }
    EXPECT_NE(question.indexOf("report.png"), -1) << question.toStdString();
    EXPECT_EQ(Read("report"), kOld);
    EXPECT_EQ(Read("report.png"), kOld);

    // A name with its suffix, of a file not there: no question.
    {
        DialogDriver driver({Choose(folder.filePath("fresh.pdf"), kPng)});
        Save();
        EXPECT_TRUE(driver.AllTaken());
        EXPECT_TRUE(driver.unexpected.empty());
    }
    EXPECT_TRUE(Read("fresh.pdf").startsWith("%PDF-"));
    EXPECT_TRUE(errors.errors.empty());
}

// The dialog proposes the title as the name, opens where the last save
// went, and a save or a copy is confirmed in the status bar.
TEST_F(ChartSaveDialogTest, ProposesTheTitleRemembersTheFolderAndConfirms) {
    QString proposed;
    auto look = [&proposed](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        ASSERT_FALSE(dialog->selectedFiles().isEmpty());
        proposed = QFileInfo(dialog->selectedFiles().constFirst()).fileName();
    };
    {
        DialogDriver driver({[&](QWidget* modal) {
            look(modal);
            Choose(folder.filePath("first"), kPng)(modal);
        }});
        Save();
        EXPECT_TRUE(driver.AllTaken());
    }
    EXPECT_EQ(proposed.toStdString(), "Диаграмма (Xi Xsred) итог");
    EXPECT_TRUE(QFile::exists(folder.filePath("first.png")));
    EXPECT_EQ(Status(), QStringLiteral("Изображение сохранено в файл «first.png» в папке «%1»")
                            .arg(QDir::toNativeSeparators(QDir(folder.path()).absolutePath())));

    QString opened;
    {
        DialogDriver driver({[&](QWidget* modal) {
            opened = qobject_cast<QFileDialog*>(modal)->directory().absolutePath();
            Close()(modal);
        }});
        Save();
        EXPECT_TRUE(driver.AllTaken());
    }
    EXPECT_EQ(opened, QDir(folder.path()).absolutePath());

    window.statusBar()->clearMessage();
    QGuiApplication::clipboard()->clear();
    const std::unique_ptr<QMenu> menu(chart->ContextMenu());
    menu->findChild<QAction*>("CopyChartImage")->trigger();
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
    EXPECT_EQ(Status().toStdString(), "Изображение скопировано");
    EXPECT_TRUE(errors.errors.empty());
}

// The file dialog offers PNG and PDF, speaks Russian, and saves where it is told.
TEST_F(ChartSaveDialogTest, SaveAsAsksForTheFileInRussian) {
    const QString path = folder.filePath("from-dialog");
    QStringList filters;
    QString acceptText;
    {
        DialogDriver driver({[&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            filters = dialog->nameFilters();
            ASSERT_NE(AcceptButton(dialog), nullptr);
            acceptText = AcceptButton(dialog)->text();
            Choose(path, kPdf)(modal);
        }});
        Save();
        EXPECT_TRUE(driver.AllTaken());
        EXPECT_TRUE(driver.unexpected.empty());
    }
    EXPECT_EQ(filters, (QStringList{"PNG (*.png)", "PDF (*.pdf)"}));
    EXPECT_EQ(acceptText, "&Сохранить");
    EXPECT_TRUE(Read("from-dialog.pdf").startsWith("%PDF-"));
}

TEST_F(ChartSaveDialogTest, NothingIsWrittenWhenTheDialogIsCancelled) {
    QDir::setCurrent(folder.path());
    window.statusBar()->clearMessage();
    {
        DialogDriver driver({[](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->selectFile("never");
            dialog->close();
        }});
        Save();
        EXPECT_TRUE(driver.AllTaken());
        EXPECT_TRUE(driver.unexpected.empty());
    }
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(errors.errors.empty());
    EXPECT_TRUE(Status().isEmpty());
}

// A failed save says so in the error box only, never with a confirmation.
TEST_F(ChartSaveDialogTest, AFailedSaveIsNotConfirmed) {
    chart->setMaximumHeight(0);
    QCoreApplication::processEvents();
    ASSERT_EQ(chart->height(), 0);
    window.statusBar()->clearMessage();
    {
        DialogDriver driver({Choose(folder.filePath("flat"), kPdf)});
        Save();
        EXPECT_TRUE(driver.AllTaken());
    }
    EXPECT_EQ(errors.errors.size(), 1u);
    EXPECT_TRUE(Status().isEmpty()) << Status().toStdString();
    EXPECT_FALSE(QFile::exists(folder.filePath("flat.pdf")));
}

// The dialog opens on the type of the last save; a failed save takes away
// the note of an earlier success before its box shows.
TEST_F(ChartSaveDialogTest, RemembersTheTypeAndAFailureClearsTheEarlierConfirmation) {
    {
        DialogDriver driver({Choose(folder.filePath("typed"), kPdf)});
        Save();
        EXPECT_TRUE(driver.AllTaken());
    }
    const QFileInfoList pdfs = QDir(folder.path()).entryInfoList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_EQ(Status(), QStringLiteral("Изображение сохранено в файл «%1» в папке «%2»")
                            .arg(pdfs[0].fileName(),
                                 QDir::toNativeSeparators(QDir(folder.path()).absolutePath())));

    QString offered;
    {
        DialogDriver driver({[&](QWidget* modal) {
            offered = qobject_cast<QFileDialog*>(modal)->selectedNameFilter();
            Close()(modal);
        }});
        Save();
        EXPECT_TRUE(driver.AllTaken());
    }
    EXPECT_EQ(offered, kPdf);

    // The earlier note still shows when the next save fails.
    ASSERT_FALSE(Status().isEmpty());
    chart->setMaximumHeight(0);
    QCoreApplication::processEvents();
    {
        DialogDriver driver({Choose(folder.filePath("flat"), kPng)});
        Save();
        EXPECT_TRUE(driver.AllTaken());
    }
    EXPECT_EQ(errors.errors.size(), 1u);
    EXPECT_TRUE(Status().isEmpty()) << Status().toStdString();
}

}  // namespace
}  // namespace olv
