// The save dialog as a user meets it: the name it proposes from the chart's
// title, the folder it remembers for the session, the question before a file
// is replaced (asked of the file that will be written, its suffix settled),
// and the confirmation after a copy or a save. The dialogs are answered by a
// driver on a timer; a step that cannot be done fails the test within
// seconds, naming the step, and its dialog is closed, so no test waits on a
// dialog.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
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

// How long a step may wait for its dialog to be ready, and an answered
// dialog to close: far beyond a busy machine's delays, far below the test's
// timeout.
constexpr qint64 kStepMs = 10000;

void CloseModal(QWidget* modal) {
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}

// Answers the modal dialogs in turn as they open, one step each showing. A
// step's act returns false while its dialog is not ready for it (it is tried
// again on the next tick) and true once it has answered. A dialog is told
// apart from the one answered before by a guarded pointer and by whether that
// one has finished, so a dialog shown again counts as a new one. A dialog
// beyond the steps, a step not done within kStepMs, and an answered dialog
// still open kStepMs later fail the test and close the dialog.
class DialogDriver {
public:
    using Act = std::function<bool(QWidget* modal)>;
    struct Step {
        std::string what;
        Act act;
    };

    explicit DialogDriver(std::vector<Step> steps) : steps_(std::move(steps)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
        timer_.start(10);
    }
    ~DialogDriver() { QObject::disconnect(finished_); }
    bool AllTaken() const { return next_ == steps_.size(); }
    std::vector<std::string> unexpected;

private:
    void Tick() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) return;
        if (modal == answered_) {
            if (since_.hasExpired(kStepMs)) {
                ADD_FAILURE() << "the " << modal->metaObject()->className()
                              << " stayed open after the step \"" << answeredBy_ << '"';
                since_.start();
                CloseModal(modal);
            }
            return;
        }
        if (modal != trying_) {
            trying_ = modal;
            since_.start();
        }
        if (next_ == steps_.size()) {
            unexpected.push_back(modal->metaObject()->className());
            ADD_FAILURE() << "a " << modal->metaObject()->className() << " beyond the steps";
            Answered(modal, "close what is beyond the steps");
            CloseModal(modal);
            return;
        }
        if (steps_[next_].act(modal)) {
            trying_ = nullptr;
            since_.start();
            if (modal->isVisible()) Answered(modal, steps_[next_].what);
            ++next_;
        } else if (since_.hasExpired(kStepMs)) {
            ADD_FAILURE() << "the step \"" << steps_[next_].what << "\" could not be done in the "
                          << modal->metaObject()->className() << " within " << kStepMs << " ms";
            Answered(modal, "close after " + steps_[next_].what);
            CloseModal(modal);
        }
    }

    // Until it finishes, `modal` is the dialog a step answered.
    void Answered(QWidget* modal, const std::string& by) {
        QObject::disconnect(finished_);
        answered_ = modal;
        answeredBy_ = by;
        trying_ = nullptr;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            finished_ =
                QObject::connect(dialog, &QDialog::finished, [this] { answered_ = nullptr; });
    }

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    QPointer<QWidget> answered_;  // answered and not yet finished
    std::string answeredBy_;      // the step that answered it
    QPointer<QWidget> trying_;    // the dialog the next step waits on
    QMetaObject::Connection finished_;
    QElapsedTimer since_;
    QTimer timer_;
};

QAbstractButton* AcceptButton(QFileDialog* dialog) {
    if (auto* box = dialog->findChild<QDialogButtonBox*>())
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == QDialogButtonBox::AcceptRole) return b;
    return nullptr;
}

QLineEdit* NameField(QFileDialog* dialog) {
    return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

// The file dialog `modal` is, or a failure and null.
QFileDialog* FileDialog(QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (dialog == nullptr || NameField(dialog) == nullptr || AcceptButton(dialog) == nullptr) {
        ADD_FAILURE() << "a file dialog with a name field and an accept button was expected, not a "
                      << modal->metaObject()->className();
        CloseModal(modal);
    }
    return dialog;
}

// Chooses the filter, opens the folder of `path` and writes its name into the
// name field; accepts once the dialog reads back exactly that file and filter
// (a field that something else overwrote is written again on the next tick).
DialogDriver::Step Choose(const QString& path, const QString& filter) {
    const QFileInfo file(path);
    return {"choose " + file.fileName().toStdString() + " as " + filter.toStdString(),
            [file, filter](QWidget* modal) {
                QFileDialog* dialog = FileDialog(modal);
                if (dialog == nullptr) return true;
                dialog->selectNameFilter(filter);
                if (dialog->directory().absolutePath() != file.absolutePath())
                    dialog->setDirectory(file.absolutePath());
                NameField(dialog)->setText(file.fileName());
                if (dialog->selectedNameFilter() != filter ||
                    dialog->selectedFiles() != QStringList{file.absoluteFilePath()})
                    return false;
                AcceptButton(dialog)->click();
                return true;
            }};
}

// Answers the question whether to replace a file, keeping its text.
DialogDriver::Step Answer(QMessageBox::StandardButton answer, QString* text) {
    return {answer == QMessageBox::Yes ? "answer yes" : "answer no",
            [answer, text](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                if (box == nullptr || box->button(answer) == nullptr) {
                    ADD_FAILURE() << "a question was expected, not a "
                                  << modal->metaObject()->className();
                    CloseModal(modal);
                    return true;
                }
                *text = box->text();
                box->button(answer)->click();
                return true;
            }};
}

DialogDriver::Step Close() {
    return {"close the dialog", [](QWidget* modal) {
                CloseModal(modal);
                return true;
            }};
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
    const DialogDriver::Step choose = Choose(folder.filePath("first"), kPng);
    {
        DialogDriver driver({{"read the proposed name, " + choose.what, [&](QWidget* modal) {
                                  QFileDialog* dialog = FileDialog(modal);
                                  if (dialog == nullptr) return true;
                                  if (proposed.isEmpty()) proposed = NameField(dialog)->text();
                                  return choose.act(modal);
                              }}});
        Save();
        EXPECT_TRUE(driver.AllTaken());
        EXPECT_TRUE(driver.unexpected.empty());
    }
    EXPECT_EQ(proposed.toStdString(), "Диаграмма (Xi Xsred) итог");
    EXPECT_TRUE(QFile::exists(folder.filePath("first.png")));
    EXPECT_EQ(Status(), QStringLiteral("Изображение сохранено в файл «first.png» в папке «%1»")
                            .arg(QDir::toNativeSeparators(QDir(folder.path()).absolutePath())));

    QString opened;
    {
        DialogDriver driver({{"read the folder, close", [&](QWidget* modal) {
                                  if (QFileDialog* dialog = FileDialog(modal)) {
                                      opened = dialog->directory().absolutePath();
                                      CloseModal(dialog);
                                  }
                                  return true;
                              }}});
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
    const DialogDriver::Step choose = Choose(path, kPdf);
    {
        DialogDriver driver(
            {{"read the filters and the button, " + choose.what, [&](QWidget* modal) {
                  QFileDialog* dialog = FileDialog(modal);
                  if (dialog == nullptr) return true;
                  filters = dialog->nameFilters();
                  acceptText = AcceptButton(dialog)->text();
                  return choose.act(modal);
              }}});
        Save();
        EXPECT_TRUE(driver.AllTaken());
        EXPECT_TRUE(driver.unexpected.empty());
    }
    EXPECT_EQ(filters, (QStringList{"PNG (*.png)", "PDF (*.pdf)"}));
    EXPECT_EQ(acceptText, "&Сохранить");
    EXPECT_TRUE(Read("from-dialog.pdf").startsWith("%PDF-"));
}

// A name the user types into the field is the one saved, also when typed
// while the dialog still lists a large folder: loading the folder never
// brings the proposed name back.
TEST_F(ChartSaveDialogTest, ANameTypedWhileTheFolderLoadsIsSaved) {
    constexpr int kPictures = 3000;
    const QString many = folder.filePath("many");
    ASSERT_TRUE(QDir().mkpath(many));
    for (int i = 0; i < kPictures; ++i) {
        QFile file(QDir(many).filePath(QStringLiteral("picture%1.png").arg(i, 4, 10, QChar('0'))));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The first save makes the large folder the one the dialog opens in.
    {
        DialogDriver driver({Choose(QDir(many).filePath("first"), kPng)});
        Save();
        EXPECT_TRUE(driver.AllTaken());
        EXPECT_TRUE(driver.unexpected.empty());
    }
    ASSERT_TRUE(QFile::exists(QDir(many).filePath("first.png")));

    // Types as soon as the field has the focus, then waits until the folder is
    // listed whole before accepting.
    bool typed = false;
    QString afterLoading;
    const auto typeThenAccept = [&](QWidget* modal) {
        QFileDialog* dialog = FileDialog(modal);
        if (dialog == nullptr) return true;
        QLineEdit* field = NameField(dialog);
        if (!typed) {
            if (!field->hasFocus()) return false;
            field->selectAll();
            QTest::keyClicks(field, QStringLiteral("report"));
            typed = true;
        }
        auto* model = dialog->findChild<QFileSystemModel*>();
        if (model == nullptr || model->rowCount(model->index(many)) != kPictures + 1) return false;
        afterLoading = field->text();
        AcceptButton(dialog)->click();
        return true;
    };
    {
        DialogDriver driver({{"type report, accept once the folder is listed", typeThenAccept}});
        Save();
        EXPECT_TRUE(driver.AllTaken());
        EXPECT_TRUE(driver.unexpected.empty());
    }
    EXPECT_EQ(afterLoading.toStdString(), "report");
    EXPECT_TRUE(QFile::exists(QDir(many).filePath("report.png")));
    EXPECT_FALSE(QFile::exists(QDir(many).filePath("Диаграмма (Xi Xsred) итог.png")));
    EXPECT_TRUE(errors.errors.empty());
}

TEST_F(ChartSaveDialogTest, NothingIsWrittenWhenTheDialogIsCancelled) {
    QDir::setCurrent(folder.path());
    window.statusBar()->clearMessage();
    {
        DialogDriver driver({{"type a name, close the dialog", [](QWidget* modal) {
                                  if (QFileDialog* dialog = FileDialog(modal)) {
                                      NameField(dialog)->setText(QStringLiteral("never"));
                                      dialog->close();
                                  }
                                  return true;
                              }}});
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return chart->height() == 0; }, kStepMs))
        << "the chart kept its height " << chart->height();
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
        DialogDriver driver({{"read the offered type and close", [&](QWidget* modal) {
                                  QFileDialog* dialog = FileDialog(modal);
                                  if (dialog != nullptr) {
                                      offered = dialog->selectedNameFilter();
                                      CloseModal(modal);
                                  }
                                  return true;
                              }}});
        Save();
        EXPECT_TRUE(driver.AllTaken());
    }
    EXPECT_EQ(offered, kPdf);

    // The earlier note still shows when the next save fails.
    ASSERT_FALSE(Status().isEmpty());
    chart->setMaximumHeight(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chart->height() == 0; }, kStepMs))
        << "the chart kept its height " << chart->height();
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
