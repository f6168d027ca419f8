#pragma once

#include <QString>

#include <cstddef>

#include "core/PastedCells.h"
#include "core/Prompt.h"

namespace olv {

// The prompt's line under its edit after a paste, in Russian with the plural
// forms the numbers take: what the paste will answer after the edit's text
// ("Ещё 3 значения из буфера обмена будут введены по очереди", "25 пар …",
// "Период 2000–2020 и 21 значение …", "40 значений из столбца «Hb» …"), then
// on lines of their own a block of years that does not fit, the header row
// skipped, what will not be taken and why, numbers written with the other
// decimal separator, and the first cell that will end the run. The cell texts
// it quotes (headers, the cell that ends the run) show their control
// characters and bidirectional marks as escapes (WithVisibleEscapes), as the
// error box does.
QString PasteLineText(const PasteReading& reading);

// A choice of columns as the dialog offers it ("Столбец «Hb»", "Столбцы B и
// C", "Все ячейки подряд, строка за строкой").
QString ChoiceText(const PasteReading& reading, std::size_t choice);

// The choice to read the other decimal separator as the user's ("Читать
// точку как запятую").
QString SeparatorChoiceText(const std::string& other);

// The line of a question that appears again once a paste's answers ran out:
// how many were taken ("Из буфера обмена взято: 21 значение").
QString TakenLineText(const TakenFromPaste& taken);

// "значение" / "значения" / "значений" (or the forms of "пара") for `count`.
QString CountedNoun(std::size_t count, bool pairs);

}  // namespace olv
