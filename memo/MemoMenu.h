#pragma once

#include <QString>

#include <functional>

class QMenu;
class QPlainTextEdit;
class QPoint;

namespace olv {

// A memo's context menu: the standard entries of the edit (in the interface's
// language) and "Копировать всё", which puts the memo's whole text on the
// clipboard, then the memo's own entries. Attached by SetMemoLines to every
// memo; attaching again changes nothing.
void AttachMemoMenu(QPlainTextEdit* memo);

// Adds an entry of the memo's own at the end of its context menu.
void AddMemoMenuAction(QPlainTextEdit* memo, const QString& text, const QString& name,
                       std::function<void()> handler);

// The context menu as it opens at `pos` (viewport coordinates); the caller owns it.
QMenu* MemoContextMenu(QPlainTextEdit* memo, const QPoint& pos);

// What "Копировать всё" puts on the clipboard: the memo's lines, one a line.
void CopyAllOf(const QPlainTextEdit* memo);

}  // namespace olv
