#pragma once

#include <QStringList>

#include <array>

namespace olv {

class Memo;

// Adds "Копировать как таблицу" to the context menu of each of the trend
// window's per-year columns (years, actual values, trend values, deviations).
// It puts on the clipboard a table a spreadsheet pastes as four columns: a
// header row of the columns' captions, then one row per line, the four texts
// as shown (with the user's decimal separator) joined by tabs, an empty row
// between the rows of one run and the next; each row ended by a line feed.
// A row with all four texts empty (the columns' first, blank line) is left
// out. The copy is confirmed in the window's status bar.
void AttachTrendTableCopy(const std::array<Memo*, 4>& columns, const QStringList& captions);

}  // namespace olv
