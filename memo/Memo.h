#pragma once

#include <QStringList>

#include <string>

#include "core/Sinks.h"

class QPlainTextEdit;

namespace olv {

// A memo is a QPlainTextEdit that counts its lines as the user sees them: a
// memo laid out with one empty line holds one line, one laid out empty holds
// none. SetMemoLines gives a memo its initial lines (after setupUi), its
// context menu (memo/MemoMenu.h) and the way it shows them
// (memo/MemoView.h). AppendLine adds a new last line below every line it
// holds (it enters the memo's document at the next turn of the event loop,
// or when the memo's lines are read through the functions below). The memo
// keeps appended lines a few to a block, parted by line separators (U+2028),
// which copying turns into line ends as it does paragraph ends.
void SetMemoLines(QPlainTextEdit* memo, const QStringList& lines);
void AppendLine(QPlainTextEdit* memo, const std::string& text);
void AppendLine(QPlainTextEdit* memo, const QString& text);

// A sink that appends each line to the memo.
LineSink LinesInto(QPlainTextEdit* memo);

// The memo's lines, counted as above (for tests and accessibility checks).
QStringList MemoLines(const QPlainTextEdit* memo);
int MemoLineCount(const QPlainTextEdit* memo);  // MemoLines(memo).size(), without copying them
QStringList MemoLinesFrom(const QPlainTextEdit* memo, int first);  // MemoLines(memo).mid(first)

}  // namespace olv
