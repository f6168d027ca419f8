#pragma once

#include <QStringList>
#include <string>

class QPlainTextEdit;

namespace olv {

// A memo is a QPlainTextEdit that counts its lines as the user sees them: a
// memo laid out with one empty line holds one line, one laid out empty holds
// none. SetMemoLines gives a memo its initial lines (after setupUi);
// AppendLine adds a new last line below every line it holds.
void SetMemoLines(QPlainTextEdit* memo, const QStringList& lines);
void AppendLine(QPlainTextEdit* memo, const std::string& text);
void AppendLine(QPlainTextEdit* memo, const QString& text);

// The memo's lines, counted as above (for tests and accessibility checks).
QStringList MemoLines(const QPlainTextEdit* memo);

}  // namespace olv
