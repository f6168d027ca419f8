#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QString>

#include <string>
#include <vector>

#include "core/Prompt.h"

namespace olv {

// The prompt's edit. Every paste (Ctrl+V, Shift+Insert, the context menu, a
// middle-click selection paste) reads the clipboard once and splits it into
// cells (core/PastedCells.h), read for what the question can take. A lone
// cell is inserted as typed, at the cursor, without its line end. Otherwise
// (and for a cell longer than the edit) the first answer becomes the edit's
// text, as if typed over it, and the others wait to answer the following
// questions; a later paste replaces them.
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

    // The line saying what the last paste will answer and leave out.
    const QString& PasteLine() const { return line_; }

    // The edit's text; the whole pasted cell instead while the edit holds the
    // part of an over-long one that fitted, untouched, so that the conversion
    // refuses it naming its first 255 characters.
    std::string Answer() const;

signals:
    // A paste that left answers for the following questions or cells out.
    void cellsPasted();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    PromptCapacity capacity_;
    PastedAnswers following_;
    QString line_;
    std::string wholeCell_;  // the pasted cell, when longer than the edit holds
    QString shownPart_;      // what of it the edit then took
};

}  // namespace olv
