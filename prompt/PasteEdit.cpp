#include "prompt/PasteEdit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "core/PastedCells.h"
#include "prompt/PasteText.h"
#include "prompt/XSelection.h"

namespace olv {

PasteEdit::PasteEdit(QWidget* parent) : QLineEdit(parent) {}

namespace {

PasteReading Read(const QString& text, const QByteArray& bytes, const PromptCapacity& capacity,
                  const PasteOptions& options) {
    if (!bytes.isEmpty())
        return ReadPasteUtf8(
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), capacity,
            options);
    return ReadPaste(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                         static_cast<std::size_t>(text.size())),
                     capacity, options);
}

const QString kUtf8Text = QStringLiteral("text/plain;charset=utf-8");

}  // namespace

void PasteEdit::PasteFrom(QClipboard::Mode mode) {
    if (isReadOnly()) return;
    PasteReading reading;
    {
        // The clipboard's UTF-8 bytes where it offers them (half the memory
        // of its text as UTF-16, and no decoding of the whole): as the MIME
        // type, else as X's UTF8_STRING from another program; else its text.
        QString text;
        QByteArray bytes;
        // A holder that offers nothing, or does not answer (the toolkit has
        // waited for it), is not asked again: each question would wait again.
        const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
        if (!data || data->formats().isEmpty()) return;
        bool unanswered = false;
        if (data->formats().contains(kUtf8Text))
            bytes = data->data(kUtf8Text);
        else if (std::optional<QByteArray> x = ReadXSelectionUtf8(mode, &unanswered))
            bytes = std::move(*x);
        if (unanswered) return;
        if (bytes.isEmpty()) text = QGuiApplication::clipboard()->text(mode);
        reading = Read(text, bytes, capacity_, {});
        before_ = QLineEdit::text();
        // Kept only while a choice may read it again.
        const bool choice = !reading.choices.empty() || !reading.otherSeparator.empty();
        text_ = choice ? std::move(text) : QString();
        bytes_ = choice ? std::move(bytes) : QByteArray();
    }
    if (reading.answers.empty() && reading.blockFault == BlockFault::None) return;  // line ends
    Apply(std::move(reading));
    emit pasted();
    emit cellsPasted();
}

void PasteEdit::Choose(const PasteOptions& options) {
    if ((text_.isEmpty() && bytes_.isEmpty()) || isReadOnly()) return;
    Apply(Read(text_, bytes_, capacity_, options));
    emit cellsPasted();
}

void PasteEdit::Apply(PasteReading reading) {
    following_ = {};
    wholeCell_.clear();
    shownPart_.clear();
    if (reading.answers.empty()) {  // a block that does not fit: the edit keeps its text
        line_ = PasteLineText(reading);
        reading_ = std::move(reading);
        return;
    }
    const bool fromNextX = reading.pairsFromNextX;
    const QString first = QString::fromStdString(reading.answers.front());
    const bool overlong = first.size() > maxLength();
    const bool lone = reading.answers.size() == 1 && !reading.header && reading.notTaken == 0 &&
                      !fromNextX && reading.choices.empty();
    if (fromNextX) {
        // The edit keeps this Y (as before the paste, when another choice
        // wrote into it); every pasted cell answers from the next X on.
        if (QLineEdit::text() != before_) {
            selectAll();
            insert(before_);
        }
    } else if (lone && !overlong) {
        insert(first);  // as typed, at the cursor
    } else {
        selectAll();
        insert(first);  // as typed over the text: undoable, cut to the edit's length
    }
    if (!fromNextX) {
        wholeCell_ = overlong ? reading.answers.front() : std::string();
        shownPart_ = overlong ? QLineEdit::text() : QString();
    }
    line_ = lone ? QString() : PasteLineText(reading);
    following_.following.assign(
        std::make_move_iterator(reading.answers.begin() + (fromNextX ? 0 : 1)),
        std::make_move_iterator(reading.answers.end()));
    following_.pairs = reading.pairs;
    following_.answerPasted = !fromNextX;
    if (lone) {  // a single cell, as typed: no choice to read it otherwise
        reading.otherSeparator.clear();
        text_.clear();
        bytes_.clear();
    }
    reading.answers.clear();
    reading_ = std::move(reading);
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
