#pragma once

#include <QString>

#include <cstddef>

#include "core/PastedCells.h"
#include "core/Prompt.h"

namespace olv {

// The prompt's line under its edit after a paste, in Russian with the plural
// forms the numbers take: what the paste will answer after the edit's text
// ("Ещё 3 значения из буфера обмена будут введены по очереди", "25 пар …",
// "Период 2000–2020 и 21 значение …"), then on lines of their own the header
// row skipped and what will not be taken, and why.
QString PasteLineText(const PasteReading& reading);

// The line of a question that appears again once a paste's answers ran out:
// how many were taken ("Из буфера обмена взято: 21 значение").
QString TakenLineText(const TakenFromPaste& taken);

// "значение" / "значения" / "значений" (or the forms of "пара") for `count`.
QString CountedNoun(std::size_t count, bool pairs);

}  // namespace olv
