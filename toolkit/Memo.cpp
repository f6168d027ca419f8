#include "toolkit/Memo.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace olv {
namespace {

// A QTextDocument always has one block, so an empty memo and a memo holding
// one empty line look alike; this property marks the memo that holds none.
constexpr const char* kHoldsNoLines = "olvestraHoldsNoLines";

bool HoldsNoLines(const QPlainTextEdit* memo) {
    return memo->property(kHoldsNoLines).toBool() && memo->document()->isEmpty();
}

}  // namespace

void SetMemoLines(QPlainTextEdit* memo, const QStringList& lines) {
    memo->setPlainText(lines.join(QLatin1Char('\n')));
    memo->setProperty(kHoldsNoLines, lines.isEmpty());
}

void AppendLine(QPlainTextEdit* memo, const QString& text) {
    QTextDocument* doc = memo->document();
    // Appending is not an edit of the user's: keep it off the undo stack,
    // which would otherwise grow with every line for the life of the process.
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    QTextCursor cursor(doc);
    // One edit, as QPlainTextEdit::appendPlainText makes it: the layout hears
    // of the new line once, not once for its block and again for its text.
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    if (!HoldsNoLines(memo)) cursor.insertBlock();
    cursor.insertText(text);
    cursor.endEditBlock();
    memo->setProperty(kHoldsNoLines, false);
    doc->setUndoRedoEnabled(undo);
}

void AppendLine(QPlainTextEdit* memo, const std::string& text) {
    AppendLine(memo, QString::fromStdString(text));
}

LineSink LinesInto(QPlainTextEdit* memo) {
    return [memo](const std::string& line) { AppendLine(memo, line); };
}

QStringList MemoLines(const QPlainTextEdit* memo) {
    if (HoldsNoLines(memo)) return {};
    QStringList lines;
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next()) lines << b.text();
    return lines;
}

}  // namespace olv
