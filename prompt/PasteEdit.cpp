#include "prompt/PasteEdit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <memory>

#include "core/PastedCells.h"

namespace olv {

PasteEdit::PasteEdit(QWidget* parent) : QLineEdit(parent) {}

void PasteEdit::PasteFrom(QClipboard::Mode mode) {
    if (isReadOnly()) return;
    const QString text = QGuiApplication::clipboard()->text(mode);
    std::vector<std::string> cells = SplitPastedCells(text.toStdString());
    if (cells.size() <= 1) {
        // One cell: the edit's own paste, with the same line-end handling.
        if (mode == QClipboard::Clipboard)
            paste();
        else
            insert(text);
        return;
    }
    const QString first = QString::fromStdString(cells.front());
    selectAll();
    insert(first);  // as typed: undoable, cut to the edit's length
    if (first.size() > maxLength()) {
        firstCell_ = cells.front();
        shownPart_ = QLineEdit::text();
    } else {
        firstCell_.clear();
        shownPart_.clear();
    }
    following_.assign(std::make_move_iterator(cells.begin() + 1),
                      std::make_move_iterator(cells.end()));
    emit cellsPasted(static_cast<int>(following_.size()));
}

std::string PasteEdit::Answer() const {
    if (!firstCell_.empty() && QLineEdit::text() == shownPart_) return firstCell_;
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
        action->disconnect(this);
        connect(action, &QAction::triggered, this, [this] { PasteFrom(QClipboard::Clipboard); });
    }
    menu->exec(event->globalPos());
    event->accept();
}

}  // namespace olv
