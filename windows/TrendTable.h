#pragma once

#include <QStringList>

#include <array>

#include "desktop/TableCopy.h"

namespace olv {

class Memo;
class RunLines;

// The trend window's runs as a table a spreadsheet pastes as cells: a header
// row of the four per-year columns' captions, "a", "b", "Темп роста",
// "Темп прироста" and "Выводы"; then per run one row per year, the year, the
// actual value, the trend value and the deviation as shown; the run's first
// row also holds a, b, the growth factor and the rate of increase, and the
// conclusion's lines stand in the last column of the run's first rows, one
// to a row; an empty row between one run's rows and the next's. `runs`
// records the seven columns, from the years to the conclusions. A run that
// ended early leaves the cells it did not write empty; one that wrote
// nothing has no rows.
CopiedTable TrendTable(const RunLines& runs, const QStringList& captions);

// Adds "Копировать как таблицу" to the context menu of each of the per-year
// columns: it puts TrendTable on the clipboard as text and as HTML and
// confirms the copy in the window's status bar.
void AttachTrendTableCopy(const std::array<Memo*, 4>& columns, const QStringList& captions,
                          const RunLines& runs);

}  // namespace olv
