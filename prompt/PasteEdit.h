#pragma once

#include <QByteArray>
#include <QClipboard>
#include <QLineEdit>
#include <QString>

#include <string>
#include <vector>

#include "core/PastedCells.h"
#include "core/Prompt.h"

namespace olv {

// The prompt's edit. Every paste (Ctrl+V, Shift+Insert, the context menu, a
// middle-click selection paste) reads the clipboard once and splits it into
// cells (core/PastedCells.h), read for what the question can take. A lone
// cell is inserted as typed, at the cursor, without its line end. Otherwise
// (and for a cell longer than the edit) the first answer becomes the edit's
// text, as if typed over it, and the others wait to answer the following
// questions; a later paste replaces them. Where the paste offers a choice
// (its columns, the other decimal separator), the edit keeps the pasted text
// until the next paste, so that a choice reads it again.
class PasteEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit PasteEdit(QWidget* parent = nullptr);

    // What the question pasted at can take (core/Prompt.h).
    void SetCapacity(const PromptCapacity& capacity) { capacity_ = capacity; }

    // Inserts the text of the clipboard or of the selection, as above.
    void PasteFrom(QClipboard::Mode mode);

    // The answers after the edit's of the last paste, handed over.
    PastedAnswers TakeFollowing();

    // The last paste as read, its answers handed on: its choices and lines.
    const PasteReading& Reading() const { return reading_; }

    // Reads the last paste again with `options`, as if pasted so.
    void Choose(const PasteOptions& options);

    // The line saying what the last paste will answer and leave out.
    const QString& PasteLine() const { return line_; }

    // The edit's text; the whole pasted cell instead while the edit holds the
    // part of an over-long one that fitted, untouched, so that the conversion
    // refuses it naming its first 255 characters.
    std::string Answer() const;

signals:
    // A paste that left answers for the following questions or cells out,
    // or the same paste read with another choice.
    void cellsPasted();
    // A new paste (its choices are new).
    void pasted();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Apply(PasteReading reading);

    PromptCapacity capacity_;
    PasteReading reading_;
    QString text_;      // the pasted text while it offers a choice
    QByteArray bytes_;  // or its UTF-8 bytes, when the clipboard gave those
    QString before_;    // the edit's text before the paste
    PastedAnswers following_;
    QString line_;
    std::string wholeCell_;  // the pasted cell, when longer than the edit holds
    QString shownPart_;      // what of it the edit then took
};

}  // namespace olv
