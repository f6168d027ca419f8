// A save either writes the whole file or writes nothing: the old file stays
// byte for byte, no scratch file is left, and the error box names the file
// and the reason. Faults are injected through the file layer the exporter
// writes through, on a small full file system where the test may mount one,
// through a missing or full temporary folder, and by a chart of no height.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "chart/Chart.h"
#include "chart/ChartExport.h"
#include "tests/support/Recorders.h"

namespace olv {
namespace {

const QByteArray kOld = "the earlier picture, byte for byte";

// The disk's own layer, made to fail at one step as a full disk does: a
// write that takes part of the bytes, a flush or a commit that reports no
// room. The commit that fails replaces nothing.
class FailingFile : public SaveFileLayer {
public:
    enum class Step { Write, Flush, Commit };
    explicit FailingFile(Step step, int errorNumber = 0,
                         QString reason = QStringLiteral("No space left on device"))
        : step_(step), errorNumber_(errorNumber), reason_(std::move(reason)) {}
    bool Open(const QString& path) override { return disk_.Open(path); }
    bool Write(const QByteArray& bytes) override {
        if (step_ != Step::Write) return disk_.Write(bytes);
        disk_.Write(bytes.left(bytes.size() / 2));
        return false;
    }
    bool Flush() override { return step_ != Step::Flush && disk_.Flush(); }
    bool Commit() override { return step_ != Step::Commit && disk_.Commit(); }
    void Cancel() override { disk_.Cancel(); }
    QString Reason() const override { return reason_; }
    int ErrorNumber() const override { return errorNumber_; }

private:
    Step step_;
    int errorNumber_;
    QString reason_;
    DiskSaveFile disk_;
};

// A whole file of its kind: a PDF that ends with its trailer, a PNG of the
// chart at twice its size.
bool IsWhole(const QByteArray& bytes, const QString& name) {
    if (name.endsWith("pdf")) return bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF");
    return QImage::fromData(bytes, "png").size() == QSize(800, 600);
}

class ChartSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        chart.resize(400, 300);
        chart.SetUp(QStringLiteral("Сравнение"));
        ChartSeries* line = chart.AddSeries("Series1", SeriesKind::Line, "фактическая", clRed);
        for (int i = 0; i < 10; ++i)
            AppendPoint(line, (i * 7) % 5, std::to_string(2000 + i), clRed);
        chart.replot();
        ASSERT_TRUE(folder.isValid());
    }

    static void WriteOld(const QString& path) {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        ASSERT_EQ(old.write(kOld), kOld.size());
    }

    // What a failed save must leave: the old file as it was (or none), only
    // it in the folder, and one error box naming the file and the reason.
    void ExpectNothingWritten(const QString& path, bool hadOld, const std::string& reason) {
        const QString dir = QFileInfo(path).absolutePath();
        const QStringList left = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
        if (hadOld) {
            EXPECT_EQ(left, QStringList{QFileInfo(path).fileName()}) << "no scratch file left";
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::ReadOnly));
            EXPECT_EQ(old.readAll(), kOld);
        } else {
            EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
        }
        ASSERT_EQ(errors.errors.size(), 1u);
        const std::string prefix =
            "Не удалось сохранить изображение в файл «" + path.toStdString() + "»: ";
        EXPECT_EQ(errors.errors.front().rfind(prefix, 0), 0u) << errors.errors.front();
        if (!reason.empty()) {
            EXPECT_NE(errors.errors.front().find(reason), std::string::npos)
                << errors.errors.front();
        }
        errors.errors.clear();
    }

    Chart chart;
    QTemporaryDir folder;
    test::ErrorRecorder errors;
};

TEST_F(ChartSaveTest, AWriteFlushOrCommitThatFailsReplacesNothing) {
    const struct {
        const char* name;
        FailingFile::Step step;
    } steps[] = {{"write", FailingFile::Step::Write},
                 {"flush", FailingFile::Step::Flush},
                 {"commit", FailingFile::Step::Commit}};
    for (const char* name : {"chart.png", "chart.pdf"}) {
        for (const bool hadOld : {false, true}) {
            for (const auto& step : steps) {
                SCOPED_TRACE(std::string(name) + (hadOld ? " over an old file" : " new") +
                             ", failing at " + step.name);
                QTemporaryDir dir;
                const QString path = dir.filePath(name);
                if (hadOld) WriteOld(path);
                FailingFile file(step.step);
                EXPECT_FALSE(SaveChartImage(&chart, path, file));
                ExpectNothingWritten(path, hadOld, "No space left on device");
            }
        }
    }
}

// A step that ran out of room says so, whatever text the system gave for
// it; any other failure keeps the system's text.
TEST_F(ChartSaveTest, ADiskWithoutRoomIsNamedWhateverTheSystemsText) {
    const struct {
        int errorNumber;
        const char* systemText;
        const char* shown;
    } cases[] = {
        {ENOSPC, "Unknown error", "»: недостаточно места на диске."},
        {EDQUOT, "Disk quota exceeded", "»: недостаточно места на диске."},
        {ENOSPC, "", "»: недостаточно места на диске."},
        {EACCES, "Permission denied", "»: Permission denied."},
        {0, "", "»: запись не удалась."},
    };
    for (const auto& c : cases) {
        for (const FailingFile::Step step :
             {FailingFile::Step::Write, FailingFile::Step::Flush, FailingFile::Step::Commit}) {
            SCOPED_TRACE(std::string(c.systemText) + " at step " +
                         std::to_string(static_cast<int>(step)));
            const QString path = folder.filePath("chart.png");
            WriteOld(path);
            FailingFile file(step, c.errorNumber, QString::fromUtf8(c.systemText));
            EXPECT_FALSE(SaveChartImage(&chart, path, file));
            ASSERT_EQ(errors.errors.size(), 1u);
            const std::string& shown = errors.errors.front();
            ASSERT_GE(shown.size(), std::strlen(c.shown));
            EXPECT_EQ(shown.substr(shown.size() - std::strlen(c.shown)), c.shown) << shown;
            ExpectNothingWritten(path, true, "");
        }
    }
}

// The same layer without a fault writes the whole file.
TEST_F(ChartSaveTest, TheDisksLayerWritesTheWholeFile) {
    for (const char* name : {"chart.png", "chart.pdf"}) {
        SCOPED_TRACE(name);
        const QString path = folder.filePath(name);
        WriteOld(path);
        DiskSaveFile file;
        ASSERT_TRUE(SaveChartImage(&chart, path, file));
        QFile saved(path);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_TRUE(IsWhole(saved.readAll(), name));
    }
    EXPECT_TRUE(errors.errors.empty());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// A small file system of its own, mounted where the test may (as root).
class SmallFileSystem {
public:
    explicit SmallFileSystem(const QString& path) : path_(path) {
        mounted_ =
            QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=48k", "tmpfs", path}) == 0;
    }
    ~SmallFileSystem() {
        if (mounted_) QProcess::execute("umount", {path_});
    }
    bool Mounted() const { return mounted_; }
    // Fills it but for `room` bytes, with a file of its own.
    void Fill(qint64 room) {
        QFile filler(path_ + "/.filler");
        filler.open(QIODevice::WriteOnly);
        const QByteArray block(1024, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        filler.close();
        filler.resize(std::max<qint64>(0, filler.size() - room));
    }

private:
    QString path_;
    bool mounted_ = false;
};

TEST_F(ChartSaveTest, AFullDiskReplacesNothing) {
    const QString disk = folder.filePath("disk");
    ASSERT_TRUE(QDir().mkdir(disk));
    SmallFileSystem fs(disk);
    if (!fs.Mounted()) GTEST_SKIP() << "may not mount a small file system here";
    // No room at all, a little, a page, a page but a byte: each named as a
    // disk without room.
    for (const qint64 room : {0, 2048, 4096, 4095}) {
        for (const char* name : {"chart.png", "chart.pdf"}) {
            for (const bool hadOld : {false, true}) {
                SCOPED_TRACE(std::string(name) + (hadOld ? " over an old file" : " new") + ", " +
                             std::to_string(room) + " bytes free");
                const QString path = disk + "/" + name;
                for (const QString& f : QDir(disk).entryList(QDir::Files | QDir::Hidden))
                    QFile::remove(disk + "/" + f);
                if (hadOld) WriteOld(path);
                fs.Fill(room);
                EXPECT_FALSE(SaveChartImage(&chart, path));
                QFile::remove(disk + "/.filler");
                ExpectNothingWritten(path, hadOld, "»: недостаточно места на диске");
            }
        }
    }
}

// The picture is made in memory: no temporary folder takes part, so a
// missing or full one changes nothing.
TEST_F(ChartSaveTest, AMissingOrFullTemporaryFolderTakesNoPart) {
    const QByteArray before = qgetenv("TMPDIR");
    const QString full = folder.filePath("fulltmp");
    ASSERT_TRUE(QDir().mkdir(full));
    SmallFileSystem fs(full);
    if (fs.Mounted()) fs.Fill(0);
    const QString out = folder.filePath("out");
    ASSERT_TRUE(QDir().mkdir(out));
    for (const QString& tmp : {folder.filePath("missing"), full}) {
        if (tmp == full && !fs.Mounted()) continue;
        qputenv("TMPDIR", QFile::encodeName(tmp));
        for (const char* name : {"chart.png", "chart.pdf"}) {
            SCOPED_TRACE(tmp.toStdString() + " " + name);
            const QString path = out + "/" + name;
            WriteOld(path);
            EXPECT_TRUE(SaveChartImage(&chart, path));
            QFile saved(path);
            ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
            const QByteArray bytes = saved.readAll();
            EXPECT_TRUE(IsWhole(bytes, name)) << bytes.size() << " bytes";
        }
    }
    if (before.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", before);
    EXPECT_TRUE(errors.errors.empty());
    if (!fs.Mounted()) GTEST_SKIP() << "the missing folder only: may not mount a full one here";
}

// A layer that records the steps asked of it and fails at one of them. Like
// the disk's layer, it knows why a step failed only until it is cancelled.
class RecordingFile : public SaveFileLayer {
public:
    explicit RecordingFile(std::string failing) : failing_(std::move(failing)) {}
    bool Open(const QString&) override { return Step("Open"); }
    bool Write(const QByteArray&) override { return Step("Write"); }
    bool Flush() override { return Step("Flush"); }
    bool Commit() override { return Step("Commit"); }
    void Cancel() override {
        steps.push_back("Cancel");
        failed_ = false;
    }
    QString Reason() const override {
        return failed_ ? QString::fromStdString(failing_ + " refused") : QString();
    }

    std::vector<std::string> steps;

private:
    bool Step(const char* name) {
        steps.push_back(name);
        if (failing_ != name) return true;
        failed_ = true;
        return false;
    }

    std::string failing_;
    bool failed_ = false;
};

// After the step that fails (the open, a write, the flush with its sync, the
// rename) the layer is told once to clean up, and asked nothing more; the
// error box gives the reason it knew before. A save that goes through
// cancels nothing.
TEST_F(ChartSaveTest, TheLayerIsCancelledOnceAfterTheStepThatFails) {
    const struct {
        const char* failing;
        std::vector<std::string> steps;
    } cases[] = {
        {"Open", {"Open", "Cancel"}},
        {"Write", {"Open", "Write", "Cancel"}},
        {"Flush", {"Open", "Write", "Flush", "Cancel"}},
        {"Commit", {"Open", "Write", "Flush", "Commit", "Cancel"}},
        {"", {"Open", "Write", "Flush", "Commit"}},
    };
    for (const char* name : {"chart.png", "chart.pdf"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(name) + ", failing at " + c.failing);
            RecordingFile file(c.failing);
            const QString path = folder.filePath(name);
            const bool failing = *c.failing != '\0';
            EXPECT_EQ(SaveChartImage(&chart, path, file), !failing);
            EXPECT_EQ(file.steps, c.steps);
            if (failing) {
                ASSERT_EQ(errors.errors.size(), 1u);
                EXPECT_NE(errors.errors.front().find(std::string(c.failing) + " refused"),
                          std::string::npos)
                    << errors.errors.front();
                errors.errors.clear();
            } else {
                EXPECT_TRUE(errors.errors.empty());
            }
        }
    }
    // A picture that cannot be made opens nothing, so nothing is cancelled.
    chart.resize(400, 0);
    RecordingFile file("");
    EXPECT_FALSE(SaveChartImage(&chart, folder.filePath("flat.png"), file));
    EXPECT_TRUE(file.steps.empty());
    EXPECT_EQ(errors.errors.size(), 1u);
    errors.errors.clear();
}

TEST_F(ChartSaveTest, AChartOfNoHeightIsRefused) {
    chart.resize(400, 0);
    for (const char* name : {"chart.png", "chart.pdf"}) {
        SCOPED_TRACE(name);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        WriteOld(path);
        EXPECT_FALSE(SaveChartImage(&chart, path));
        ExpectNothingWritten(path, true, "изображение пусто");
    }
}

}  // namespace
}  // namespace olv
