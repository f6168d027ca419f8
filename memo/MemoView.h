#pragma once

#include <QList>

class QPlainTextEdit;

namespace olv {

// How a memo shows its lines, apart from what it holds (memo/Memo.h).
//
// Where a memo breaks its lines into rows, it breaks them between words
// only, so a number within a sentence stays whole on one row. A line that is
// wider than the memo even so brings up a horizontal scroll bar, which is
// there only while such a line is: the sign that the line goes on, and the
// way to the rest of it.
//
// After lines are added the memo shows its last line, at the next turn of the
// event loop: once per turn, however many lines came, so that adding a line
// costs no layout of its own. The memo stays at its last line (through
// resizes and layouts that come later) until the user scrolls away from it;
// the next line added brings it back.
void SetUpMemoView(QPlainTextEdit* memo);

// A memo whose lines are values (a number, with its name or alone) keeps each
// line on one row: Qt's line breaker allows a break after the first digit and
// the decimal separator of a line that begins with one digit ("1." and
// "02003781992735"), which would show a number as two. Where its widest line
// is too wide for it, the memo's face is narrowed, in steps of
// kMemoStretchStep per cent down to kNarrowestMemoStretch, until that line
// fits: every digit stays in view at once, in the window font's shapes. A
// line too wide even so brings up the horizontal scroll bar. The widths are
// measured once per turn of the event loop, for the lines added since; the
// face changes (and the memo is laid out again) only when a wider line needs
// a narrower step, so a few times at most. Call after SetMemoLines.
void OneRowPerLine(QPlainTextEdit* memo);
inline constexpr int kMemoStretchStep = 5;
inline constexpr int kNarrowestMemoStretch = 80;

// Memos side by side whose rows belong together (one row per year): scrolling
// any of them, by the mouse wheel, the keyboard or a scroll bar, moves the
// others to the same first row.
void ScrollTogether(const QList<QPlainTextEdit*>& memos);

}  // namespace olv
