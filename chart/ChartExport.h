#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QCustomPlot;
class QSaveFile;

namespace olv {

// The file layer a save writes through: a scratch file beside the target
// that replaces it on Commit. Each step says whether it went through; after a
// failed one, Reason() tells why and Cancel() removes the scratch file.
class SaveFileLayer {
public:
    virtual ~SaveFileLayer() = default;
    virtual bool Open(const QString& path) = 0;
    virtual bool Write(const QByteArray& bytes) = 0;  // all the bytes, or false
    virtual bool Flush() = 0;                         // everything written is on the disk
    virtual bool Commit() = 0;                        // the scratch file replaces the target
    virtual void Cancel() = 0;                        // the target is left as it was
    virtual QString Reason() const = 0;
    // The system's error number (errno) of the failed step, 0 where none is
    // known. A disk without room (ENOSPC) or a spent quota (EDQUOT) is named
    // as such in the error box, whatever Reason() says.
    virtual int ErrorNumber() const { return 0; }
};

// The file system's own layer (QSaveFile, synced to the disk before it
// replaces the target). A write that takes only part of the bytes ran out
// of room: its error number is ENOSPC where the system gave none.
class DiskSaveFile : public SaveFileLayer {
public:
    DiskSaveFile();
    ~DiskSaveFile() override;
    bool Open(const QString& path) override;
    bool Write(const QByteArray& bytes) override;
    bool Flush() override;
    bool Commit() override;
    void Cancel() override;
    QString Reason() const override;
    int ErrorNumber() const override { return errorNumber_; }

private:
    bool Failed();  // keeps the step's error number; false

    std::unique_ptr<QSaveFile> file_;
    QString reason_;
    int errorNumber_ = 0;
};

// A name for a file made from a chart's title: its words, one space
// between them, without the characters a file name cannot hold; "график"
// where nothing is left.
QString FileNameFromTitle(const QString& title);

// The chart as a picture on the clipboard, at twice the screen's pixels; a
// short confirmation follows.
void CopyChartImage(QCustomPlot* chart);

// The file dialog offering PNG and PDF, proposing a name made from the
// title, in the folder of the last save of this session (the pictures
// folder at first). A name without ".png" or ".pdf" takes the chosen type's
// suffix; where the file so named exists, the user is asked before it is
// replaced. The dialog opens on the type of the session's last save (PNG at
// first). Nothing is written unless the user accepts; a save that went
// through shows a short confirmation naming the file and its folder.
void SaveChartImageAs(QCustomPlot* chart, const QString& title);

// Writes the chart to `path`: a PDF (the chart library's vector drawing,
// made in memory) when its suffix is .pdf, a PNG at twice the screen's pixels
// otherwise; a PDF's Title is the chart's title (of an olv::Chart), its
// Creator "Olvestra". The bytes are checked (a PDF that ends with its trailer, a PNG
// that decodes) before anything is written; the file is written whole
// through `file` or not at all, so an existing file stays intact on failure
// and no scratch file is left; a failure shows the error box naming the
// file and the reason, after taking away any confirmation still showing.
// Returns whether the file was written.
bool SaveChartImage(QCustomPlot* chart, const QString& path, SaveFileLayer& file);
bool SaveChartImage(QCustomPlot* chart, const QString& path);

}  // namespace olv
