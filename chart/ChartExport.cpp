#include "chart/ChartExport.h"

#include <qcustomplot.h>

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMenu>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

#include "core/Notices.h"
#include "desktop/GuardedHandler.h"

namespace olv {
namespace {

constexpr double kPictureScale = 2.0;

const QString kPngFilter = QStringLiteral("PNG (*.png)");
const QString kPdfFilter = QStringLiteral("PDF (*.pdf)");

bool IsPdf(const QString& path) {
    return QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
}

// The file's bytes, or the reason they could not be made.
struct Picture {
    QByteArray bytes;
    QString failure;
};

Picture PngOf(QCustomPlot* chart) {
    Picture picture;
    QBuffer buffer(&picture.bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(chart->toPixmap(0, 0, kPictureScale).toImage()))
        picture.failure = writer.errorString();
    return picture;
}

// The chart library writes its PDF to a named file only: one in a private
// temporary folder, read back.
Picture PdfOf(QCustomPlot* chart) {
    Picture picture;
    QTemporaryDir folder;
    const QString scratch = folder.filePath(QStringLiteral("chart.pdf"));
    QFile file(scratch);
    if (!folder.isValid() || !chart->savePdf(scratch) || !file.open(QIODevice::ReadOnly)) {
        picture.failure = folder.isValid() ? file.errorString() : folder.errorString();
        return picture;
    }
    picture.bytes = file.readAll();
    return picture;
}

void ShowSaveFailure(const QString& path, const QString& reason) {
    ShowError(QStringLiteral("Не удалось сохранить изображение в файл «%1»: %2")
                  .arg(QDir::toNativeSeparators(path), reason)
                  .toStdString());
}

}  // namespace

void CopyChartImage(QCustomPlot* chart) {
    QGuiApplication::clipboard()->setImage(chart->toPixmap(0, 0, kPictureScale).toImage());
}

void SaveChartImageAs(QCustomPlot* chart, const QString& title) {
    Q_UNUSED(title);
    // Qt's own dialog, so that it speaks the interface's language. It opens
    // in the pictures folder, or the home folder where there is none (a
    // folder that does not exist would stand in the name field).
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
    QFileDialog dialog(chart->window(), QStringLiteral("Сохранить изображение"), folder);
    dialog.setObjectName(QStringLiteral("SaveChartDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({kPngFilter, kPdfFilter});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    // A name without either suffix takes the one of the chosen type.
    QString path = dialog.selectedFiles().constFirst();
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("pdf"))
        path += dialog.selectedNameFilter() == kPdfFilter ? QStringLiteral(".pdf")
                                                          : QStringLiteral(".png");
    SaveChartImage(chart, path);
}

bool SaveChartImage(QCustomPlot* chart, const QString& path) {
    const Picture picture = IsPdf(path) ? PdfOf(chart) : PngOf(chart);
    if (!picture.failure.isEmpty()) {
        ShowSaveFailure(path, picture.failure);
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(picture.bytes) != picture.bytes.size() ||
        !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        ShowSaveFailure(path, reason);
        return false;
    }
    return true;
}

}  // namespace olv
