#pragma once

#include <QString>

#include <array>

class QPlainTextEdit;

namespace olv {

// The trend window's per-year columns: years, actual values, trend values,
// deviations.
using TrendColumns = std::array<const QPlainTextEdit*, 4>;

// The columns as a table a spreadsheet pastes as four columns: one row per
// line, the four texts as shown (with the user's decimal separator) joined by
// tabs, each row ended by a line feed. A row with all four texts empty (the
// columns' first, blank line) is left out.
QString TrendTableText(const TrendColumns& columns);

// Adds "Копировать как таблицу" to the context menu of each column; it puts
// TrendTableText on the clipboard.
void AttachTrendTableCopy(const std::array<QPlainTextEdit*, 4>& columns);

}  // namespace olv
