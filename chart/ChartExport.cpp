#include "chart/ChartExport.h"

#include <qcustomplot.h>

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include "chart/Chart.h"
#include "core/Notices.h"
#include "desktop/Confirmation.h"

namespace olv {
namespace {

constexpr double kPictureScale = 2.0;
constexpr int kLongestFileName = 120;  // characters, before the suffix

// The program's name, as the PDF's Creator.
const QString kProgramName = QStringLiteral("Olvestra");

const QString kPngFilter = QStringLiteral("PNG (*.png)");
const QString kPdfFilter = QStringLiteral("PDF (*.pdf)");

bool IsPdf(const QString& path) {
    return QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
}

// The file's bytes, or the reason they could not be made.
struct Picture {
    QByteArray bytes;
    // Empty means the bytes can be used; when it is set, the bytes may be partial and must not be
    // written.
    QString failure;
};

const QString kEmptyPicture = QStringLiteral("изображение пусто: у графика нет площади");

// Twice the pixels the chart covers on its screen.
double PictureScale(const QCustomPlot* chart) { return kPictureScale * chart->devicePixelRatioF(); }

// The zeros make toPixmap take the chart's current size.
QImage ImageOf(QCustomPlot* chart) { return chart->toPixmap(0, 0, PictureScale(chart)).toImage(); }

Picture PngOf(QCustomPlot* chart) {
    Picture picture;
    const QImage image = ImageOf(chart);
    if (image.isNull()) {
        picture.failure = kEmptyPicture;
        return picture;
    }
    // The buffer writes straight into picture.bytes, so the result needs no copying out and can be
    // decoded below.
    QBuffer buffer(&picture.bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) {
        picture.failure = writer.errorString();
        return picture;
    }
    const QImage back = QImage::fromData(picture.bytes, "png");
    if (back.isNull() || back.size() != image.size())
        picture.failure = QStringLiteral("изображение PNG не читается");
    return picture;
}

// The chart library's vector drawing, onto a PDF writer over a buffer: one
// page of the chart's size in points, the chart's title as the document's
// title and the program's name as its creator.
Picture PdfOf(QCustomPlot* chart) {
    const auto* titled = qobject_cast<const Chart*>(chart);
    const QString title = titled ? titled->Title().simplified() : QString();
    Picture picture;
    const int width = chart->width(), height = chart->height();
    if (width < 1 || height < 1) {
        picture.failure = kEmptyPicture;
        return picture;
    }
    QBuffer buffer(&picture.bytes);
    buffer.open(QIODevice::WriteOnly);
    bool drawn = false;
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(kProgramName);
        QPageLayout layout(
            QPageSize(QSizeF(width, height), QPageSize::Point, QString(), QPageSize::ExactMatch),
            QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
        layout.setMode(QPageLayout::FullPageMode);
        writer.setPageLayout(layout);
        QCPPainter painter;
        if (painter.begin(&writer)) {
            painter.setMode(QCPPainter::pmVectorized);
            painter.setWindow(QRect(0, 0, width, height));
            chart->toPainter(&painter, width, height);
            drawn = painter.end();
        }
    }
    if (!drawn || !picture.bytes.startsWith("%PDF-") || !picture.bytes.trimmed().endsWith("%%EOF"))
        picture.failure = QStringLiteral("документ PDF не сложился целиком");
    return picture;
}

const QString kNoRoom = QStringLiteral("недостаточно места на диске");

bool IsOutOfRoom(int error) {
#ifdef EDQUOT
    if (error == EDQUOT) return true;
#endif
    return error == ENOSPC;
}

void ShowSaveFailure(const QString& path, const QString& reason) {
    // Both texts go in through one arg() call, so a path that itself contains "%2" is shown as it
    // stands and not filled with the reason.
    ShowError(QStringLiteral("Не удалось сохранить изображение в файл «%1»: %2")
                  .arg(QDir::toNativeSeparators(path), reason)
                  .toStdString());
}

// The folder of the last save the user accepted, for the rest of the process.
QString& LastSaveFolder() {
    static QString folder;
    return folder;
}

// The type of the last save the user accepted, for the rest of the process.
QString& LastSaveFilter() {
    static QString filter = kPngFilter;
    return filter;
}

QString StartFolder() {
    const QString last = LastSaveFolder();
    // The remembered folder may have been removed or unmounted since the last save, so it is
    // checked again each time.
    if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
    // The pictures folder, or the home folder where there is none (a folder
    // that does not exist would stand in the name field).
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
    return folder;
}

// Qt's own question, in the words of its file dialog.
bool MayReplace(QWidget* parent, const QString& path) {
    QMessageBox box(
        QMessageBox::Warning, parent->windowTitle(),
        QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
            .arg(QFileInfo(path).fileName()),
        QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName(QStringLiteral("ReplaceQuestion"));
    box.setDefaultButton(QMessageBox::No);
    // Anything but Yes, closing the box included, counts as a refusal.
    return box.exec() == QMessageBox::Yes;
}

}  // namespace

// The constructor and destructor are defined here because the header only declares QSaveFile, and
// unique_ptr needs the complete type to delete it.
DiskSaveFile::DiskSaveFile() = default;
DiskSaveFile::~DiskSaveFile() = default;

bool DiskSaveFile::Open(const QString& path) {
    file_ = std::make_unique<QSaveFile>(path);
    errno = 0;
    return file_->open(QIODevice::WriteOnly) || Failed();
}

bool DiskSaveFile::Write(const QByteArray& bytes) {
    errno = 0;
    if (file_->write(bytes) == bytes.size()) return true;
    // Qt writes on until the system refuses: a part written is a disk that
    // filled up, even where the refusal's errno is lost.
    Failed();
    if (errorNumber_ == 0) errorNumber_ = ENOSPC;
    return false;
}

bool DiskSaveFile::Flush() {
    errno = 0;
    if (!file_->flush()) return Failed();
#ifdef Q_OS_UNIX
    // A file system that reserves its blocks late reports a full disk here.
    if (::fsync(file_->handle()) != 0) {
        reason_ = qt_error_string(errno);
        return Failed();
    }
#endif
    return true;
}

bool DiskSaveFile::Commit() {
    errno = 0;
    return file_->commit() || Failed();
}

bool DiskSaveFile::Failed() {
    errorNumber_ = errno;
    return false;
}

void DiskSaveFile::Cancel() {
    if (!file_) return;
    // The file is not open when Open failed or Commit has already closed it; then there is nothing
    // left to call off.
    if (file_->isOpen()) {
        file_->cancelWriting();
        file_->commit();  // fails as asked, removing the scratch file
    }
    file_.reset();
}

QString DiskSaveFile::Reason() const {
    if (!reason_.isEmpty()) return reason_;
    return file_ ? file_->errorString() : QString();
}

// Unusable characters become spaces before simplified() runs, so the gaps they leave collapse: "
// Q1/Q2:  sales" becomes "Q1 Q2 sales".
QString FileNameFromTitle(const QString& title) {
    QString name = title;
    for (QChar& c : name)
        if (c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char(' ');
    name = name.simplified();
    while (name.startsWith(QLatin1Char('.'))) name.remove(0, 1);
    // The cut can fall just after a space, which would then end the name.
    if (name.size() > kLongestFileName) name = name.left(kLongestFileName).trimmed();
    return name.isEmpty() ? QStringLiteral("график") : name;
}

void CopyChartImage(QCustomPlot* chart) {
    QGuiApplication::clipboard()->setImage(ImageOf(chart));
    ShowConfirmation(chart, QStringLiteral("Изображение скопировано"));
}

void SaveChartImageAs(QCustomPlot* chart, const QString& title) {
    // Qt's own dialog, so that it speaks the interface's language.
    QFileDialog dialog(chart->window(), QStringLiteral("Сохранить изображение"), StartFolder());
    dialog.setObjectName(QStringLiteral("SaveChartDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The question about an existing file is asked below, of the file that
    // will be written.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({kPngFilter, kPdfFilter});
    dialog.selectNameFilter(LastSaveFilter());
    dialog.selectFile(FileNameFromTitle(title));
    QString path;
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
        // A name without either suffix takes the one of the chosen type.
        path = dialog.selectedFiles().constFirst();
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (suffix != QLatin1String("png") && suffix != QLatin1String("pdf"))
            path += dialog.selectedNameFilter() == kPdfFilter ? QStringLiteral(".pdf")
                                                              : QStringLiteral(".png");
        if (!QFileInfo::exists(path) || MayReplace(&dialog, path)) break;
    }
    const QFileInfo saved(path);
    LastSaveFolder() = saved.absolutePath();
    LastSaveFilter() = IsPdf(path) ? kPdfFilter : kPngFilter;
    if (SaveChartImage(chart, path))
        ShowConfirmation(
            chart, QStringLiteral("Изображение сохранено в файл «%1» в папке «%2»")
                       .arg(saved.fileName(), QDir::toNativeSeparators(saved.absolutePath())));
}

bool SaveChartImage(QCustomPlot* chart, const QString& path, SaveFileLayer& file) {
    const Picture picture = IsPdf(path) ? PdfOf(chart) : PngOf(chart);
    // A note of an earlier success goes before the box says this one failed.
    if (!picture.failure.isEmpty()) {
        ClearConfirmation(chart);
        ShowSaveFailure(path, picture.failure);
        return false;
    }
    if (!file.Open(path) || !file.Write(picture.bytes) || !file.Flush() || !file.Commit()) {
        QString reason = file.Reason();
        const int error = file.ErrorNumber();
        file.Cancel();
        if (IsOutOfRoom(error))
            reason = kNoRoom;
        else if (reason.isEmpty())
            reason = QStringLiteral("запись не удалась");
        ClearConfirmation(chart);
        ShowSaveFailure(path, reason);
        return false;
    }
    return true;
}

bool SaveChartImage(QCustomPlot* chart, const QString& path) {
    DiskSaveFile file;
    return SaveChartImage(chart, path, file);
}

}  // namespace olv
