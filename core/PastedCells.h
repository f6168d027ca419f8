#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace olv {

// The cells of a pasted text, as a spreadsheet copies a block: lines (ended by
// LF, CR LF or CR), then tab characters within a line, read row by row, left
// to right. Empty lines at the end are dropped; an empty cell anywhere else is
// a cell of its own (the empty text). Blanks are kept as pasted.
std::vector<std::string> SplitPastedCells(const std::string& text);

// The prompt's line under its edit while `count` pasted cells wait to answer
// the following prompts, in Russian with the plural form the number takes:
// "Ещё 1 значение … будет введено", "Ещё 3 значения … будут введены",
// "Ещё 119 значений … будут введены".
std::string RemainingValuesText(std::size_t count);

}  // namespace olv
