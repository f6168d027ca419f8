#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "chart/Chart.h"
#include "chart/ChartExport.h"
#include "tests/support/Recorders.h"

namespace olv {
namespace {

// A chart of one red line, shown at 400 x 300.
class ChartExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        chart.resize(400, 300);
        chart.SetUp(QStringLiteral("Сравнение"), BackWall::White);
        ChartSeries* line = chart.AddSeries("Series1", SeriesKind::Line, "фактическая", clRed);
        // The values run 0, 2, 4, 1, 3 and repeat, so the line zigzags across the plot and leaves
        // plenty of red to count.
        for (int i = 0; i < 10; ++i)
            AppendPoint(line, (i * 7) % 5, std::to_string(2000 + i), clRed);
        chart.show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(folder.isValid());
    }

    // The thresholds accept slightly blended reds but not pale edge pixels: pure red (255, 0, 0)
    // counts, while an even mix with white (255, 128, 128) does not.
    static int RedPixels(const QImage& image) {
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                red += c.red() > 200 && c.green() < 60 && c.blue() < 60;
            }
        return red;
    }

    Chart chart;
    QTemporaryDir folder;
    test::ErrorRecorder errors;
};

TEST_F(ChartExportTest, TheMenuOffersCopyAndSave) {
    std::unique_ptr<QMenu> menu(chart.ContextMenu());
    QStringList texts;
    for (QAction* a : menu->actions()) texts << a->text();
    EXPECT_EQ(texts, (QStringList{"Копировать изображение", "Сохранить изображение…"}));

    // A right-click opens it.
    QString opened;
    // Queued before the event is sent, because a menu running its own event loop holds sendEvent
    // until it is closed. The timer fires inside that loop, notes the popup's name and closes it.
    QTimer::singleShot(0, [&] {
        if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            opened = popup->objectName();
            popup->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(50, 50),
                            chart.mapToGlobal(QPoint(50, 50)));
    QApplication::sendEvent(&chart, &event);
    EXPECT_EQ(opened, "ChartMenu");
}

TEST_F(ChartExportTest, CopyPutsThePictureAtTwiceTheScreensPixelsOnTheClipboard) {
    // Emptied first so that a picture left by an earlier copy cannot satisfy the checks.
    QGuiApplication::clipboard()->clear();
    std::unique_ptr<QMenu> menu(chart.ContextMenu());
    menu->findChild<QAction*>("CopyChartImage")->trigger();
    const QImage image = QGuiApplication::clipboard()->image();
    // Twice the screen's pixels: at a scale factor (ctest runs this once at 3)
    // the screen has that many pixels to each of the chart's.
    const double scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                             ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                             : 1.0;
    EXPECT_EQ(chart.devicePixelRatioF(), scale);
    // At scale 1 this is 800 x 600; at scale 3 it is 2400 x 1800.
    EXPECT_EQ(image.size(), QSize(800, 600) * scale);
    // The chart itself: its red line is in the picture, the same as drawn on screen, scaled.
    const QImage screen = chart.toPixmap(0, 0, 1.0).toImage();
    EXPECT_GT(RedPixels(screen), 50);
    // Doubling only the line's length would give about twice the red pixels; exceeding that means
    // its thickness grew as well.
    EXPECT_GT(RedPixels(image), 2 * RedPixels(screen));
    EXPECT_TRUE(errors.errors.empty());
}

TEST_F(ChartExportTest, SaveWritesAPngThatReadsBack) {
    const QString path = folder.filePath("chart.png");
    ASSERT_TRUE(SaveChartImage(&chart, path));
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), "png");
    const QImage image = reader.read();
    EXPECT_EQ(image.size(), QSize(800, 600));
    EXPECT_GT(RedPixels(image), 100);
    EXPECT_TRUE(errors.errors.empty());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"chart.png"});
}

// Read by another program (poppler's pdfinfo): the chart's title is the
// document's Title, the program's name its Creator.
TEST_F(ChartExportTest, APdfCarriesTheChartsTitleAndTheProgramsName) {
    const QString path = folder.filePath("titled.pdf");
    ASSERT_TRUE(SaveChartImage(&chart, path));
    const QString info = QStandardPaths::findExecutable("pdfinfo");
    ASSERT_FALSE(info.isEmpty()) << "pdfinfo (poppler-utils) is needed to read the PDF back";
    QProcess run;
    run.start(info, {"-enc", "UTF-8", path});
    ASSERT_TRUE(run.waitForFinished(30000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    QStringList fields;
    for (const QString& line : QString::fromUtf8(run.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Title:") || line.startsWith("Creator:")) fields << line.simplified();
    EXPECT_EQ(fields, (QStringList{"Title: Сравнение", "Creator: Olvestra"}));
    EXPECT_TRUE(errors.errors.empty());
}

TEST_F(ChartExportTest, SaveWritesAPdfThatReadsBack) {
    // The upper-case suffix must still select PDF, and the file must keep the name exactly as
    // given.
    const QString path = folder.filePath("chart.PDF");
    ASSERT_TRUE(SaveChartImage(&chart, path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-1.")) << pdf.left(16).toStdString();
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    // The character after "Page" keeps the page tree's "/Type /Pages" out of the count.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "),
              1)
        << "one page";
    // Its cross-reference table points at the objects it names.
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    ASSERT_GT(startxref, 0);
    // Skips the nine letters of "startxref" and reads the number on the next line, the byte offset
    // of the table: "startxref\n1234\n%%EOF" gives 1234. Unreadable text gives 0, where the file
    // holds "%PDF", so the check below fails.
    const qsizetype xref =
        pdf.mid(startxref + 9).trimmed().split('\n').first().trimmed().toLongLong();
    EXPECT_TRUE(pdf.mid(xref, 4) == "xref") << pdf.mid(xref, 8).toStdString();
    EXPECT_TRUE(errors.errors.empty());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"chart.PDF"});

    // Read back by another program (poppler's renderer): one page of the
    // chart's proportions, with its red line drawn.
    const QString renderer = QStandardPaths::findExecutable("pdftoppm");
    ASSERT_FALSE(renderer.isEmpty()) << "pdftoppm (poppler-utils) is needed to read the PDF back";
    QProcess render;
    // With -singlefile the tool adds no page number, so the output is page.png, the name opened
    // below.
    render.start(renderer, {"-png", "-r", "144", "-singlefile", path, folder.filePath("page")});
    ASSERT_TRUE(render.waitForFinished(30000));
    ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
    const QImage page(folder.filePath("page.png"));
    ASSERT_FALSE(page.isNull());
    // The tolerance around 1.333 absorbs the rounding of the page to whole pixels.
    EXPECT_NEAR(double(page.width()) / page.height(), 400.0 / 300.0, 0.02);
    EXPECT_GT(RedPixels(page), 100);
}

// A folder the program may not write into, even as root (an immutable one).
class LockedFolder {
public:
    explicit LockedFolder(const QString& path) : path_(path) {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
        // Dropping the write permission does not stop root, so the immutable flag is tried only
        // when the folder is still writable.
        if (Writable()) SetImmutable(true);
    }
    ~LockedFolder() {
        // The flag has to go first, since an immutable folder refuses permission changes. Without
        // both steps the temporary folder could not be emptied afterwards.
        SetImmutable(false);
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    bool Writable() const { return access(QFile::encodeName(path_).constData(), W_OK) == 0; }

private:
    // Reads the present flags and changes one bit, so the folder's other attributes survive.
    // Failures are silent, for instance on a file system without such flags; callers learn the
    // outcome from Writable().
    void SetImmutable(bool on) {
        const int fd = open(QFile::encodeName(path_).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return;
        int flags = 0;
        if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        close(fd);
    }
    QString path_;
};

TEST_F(ChartExportTest, AFailedSaveShowsTheErrorAndLeavesTheFileIntact) {
    const QString sub = folder.filePath("locked");
    ASSERT_TRUE(QDir().mkdir(sub));
    for (const char* name : {"chart.png", "chart.pdf"}) {
        SCOPED_TRACE(name);
        errors.errors.clear();
        const QString path = sub + "/" + name;
        {
            // This block closes the file, and so flushes its text, before the folder is locked.
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("the earlier picture");
        }
        {
            LockedFolder locked(sub);
            // Skipping returns from the test, and the destructor still unlocks the folder on the
            // way out.
            if (locked.Writable()) GTEST_SKIP() << "cannot make a folder read-only here";
            EXPECT_FALSE(SaveChartImage(&chart, path));
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::ReadOnly));
            EXPECT_EQ(old.readAll(), "the earlier picture");
        }
        ASSERT_EQ(errors.errors.size(), 1u);
        const std::string& message = errors.errors.front();
        // rfind with position 0 can match only at the start, so a result of 0 means the message
        // begins with this text.
        EXPECT_EQ(message.rfind(
                      "Не удалось сохранить изображение в файл «" + path.toStdString() + "»: ", 0),
                  0u)
            << message;
        EXPECT_GT(message.size(), path.toUtf8().size() + 60) << "a reason follows: " << message;
        // Hidden files are included because a scratch file's name may begin with a dot.
        EXPECT_EQ(QDir(sub).entryList(QDir::Files | QDir::Hidden).size(), 1)
            << "no scratch file left";
        // Works only because the lock ended with the block above; removing a file needs a writable
        // folder.
        QFile::remove(path);
    }
}

}  // namespace
}  // namespace olv
