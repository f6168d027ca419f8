#pragma once

#include <QList>

class QPlainTextEdit;

namespace olv {

// How a memo shows its lines, apart from what it holds (toolkit/Memo.h).
//
// Rows break only between words, so a number always stays whole on one row.
// A line that is still wider than the memo (one long number) brings up a
// horizontal scroll bar, which is there only while such a line is: the sign
// that the line goes on, and the way to the rest of it. A memo laid out not
// to wrap keeps each line on one row and gets the same scroll bar.
//
// After lines are added the memo shows its last line, at the next turn of the
// event loop: once per turn, however many lines came, so that adding a line
// costs no layout of its own. The memo stays at its last line (through
// resizes and layouts that come later) until the user scrolls away from it;
// the next line added brings it back.
void SetUpMemoView(QPlainTextEdit* memo);

// Memos side by side whose rows belong together (one row per year): scrolling
// any of them, by the mouse wheel, the keyboard or a scroll bar, moves the
// others to the same first row.
void ScrollTogether(const QList<QPlainTextEdit*>& memos);

}  // namespace olv
