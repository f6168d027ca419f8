#pragma once

#include <QList>

namespace olv {

class Memo;

// Memos side by side whose rows belong together (one row per year): scrolling
// any of them, by the mouse wheel, the keyboard or a scroll bar, moves the
// others to the same first row. Where one of them needs a horizontal scroll
// bar, all of them show one, so that each has as many rows in view as the
// others and the same scroll range: the rows stay side by side down to the
// last one.
void ScrollTogether(const QList<Memo*>& memos);

}  // namespace olv
