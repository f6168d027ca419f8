/*
 * Takes over the line edit's ways of pasting, by key, middle click and context menu, and leads
 * them to PasteFrom. The first answer read goes into the edit; the rest wait in following_ until
 * TakeFollowing hands them over. Answer, asked later, picks between the visible text and the full
 * cell that the edit had to cut. The signal goes out last, when the stored line and answers
 * already match the paste.
 */
#include "prompt/PasteEdit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <memory>
#include <string_view>
#include <utility>

#include "core/PastedCells.h"
#include "prompt/PasteText.h"

namespace olv {

PasteEdit::PasteEdit(QWidget* parent) : QLineEdit(parent) {}

void PasteEdit::PasteFrom(QClipboard::Mode mode) {
    if (isReadOnly()) return;
    PasteReading reading;
    {
        // ReadPaste gets a view into `text`, which must therefore live until the call returns.
        const QString text = QGuiApplication::clipboard()->text(mode);
        reading = ReadPaste(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                static_cast<std::size_t>(text.size())),
                            capacity_);
    }
    if (reading.answers.empty()) return;  // nothing but line ends
    const QString first = QString::fromStdString(reading.answers.front());
    const bool overlong = first.size() > maxLength();
    const bool lone = reading.answers.size() == 1 && !reading.header && reading.notTaken == 0;
    if (lone && !overlong) {
        insert(first);  // as typed, at the cursor
    } else {
        // insert replaces the selection and keeps the undo history, which setText would clear.
        selectAll();
        insert(first);  // as typed over the text: undoable, cut to the edit's length
    }
    wholeCell_ = overlong ? reading.answers.front() : std::string();
    // Taken after the insert, so it holds the cut text; one changed character and Answer goes back
    // to what is typed.
    shownPart_ = overlong ? QLineEdit::text() : QString();
    following_.following.assign(std::make_move_iterator(reading.answers.begin() + 1),
                                std::make_move_iterator(reading.answers.end()));
    following_.pairs = reading.pairs;
    line_ = lone ? QString() : PasteLineText(reading);
    // Sent for a lone cell too, with an empty line, so that the line of an earlier paste goes
    // away.
    emit cellsPasted();
}

PastedAnswers PasteEdit::TakeFollowing() { return std::exchange(following_, {}); }

std::string PasteEdit::Answer() const {
    if (!wholeCell_.empty() && QLineEdit::text() == shownPart_) return wholeCell_;
    return QLineEdit::text().toStdString();
}

void PasteEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        PasteFrom(QClipboard::Clipboard);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void PasteEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() &&
        rect().contains(event->position().toPoint())) {
        // With text still selected, insert would put a lone cell in its place.
        deselect();
        PasteFrom(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void PasteEdit::contextMenuEvent(QContextMenuEvent* event) {
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    // The standard menu's paste entry, named as the edit names it (in the
    // interface's language, before the tab and its shortcut), pastes through
    // PasteFrom as well.
    const QString pasteText = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* action : menu->actions()) {
        if (action->text().section(QLatin1Char('\t'), 0, 0) != pasteText) continue;
        // Without this the edit's own paste slot would run as well and the text arrive twice.
        action->disconnect(this);
        connect(action, &QAction::triggered, this, [this] { PasteFrom(QClipboard::Clipboard); });
    }
    menu->exec(event->globalPos());
    event->accept();
}

}  // namespace olv
