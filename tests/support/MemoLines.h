#pragma once

#include <QPlainTextEdit>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace olv::test {

// Where the memo's line number `line` starts, counting the lines a block
// holds parted by line separators; a null cursor past its last line.
inline QTextCursor LineStart(const QPlainTextEdit* memo, int line) {
    int first = 0;
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next()) {
        const QStringList parts = b.text().split(QChar::LineSeparator);
        if (line < first + parts.size()) {
            int position = b.position();
            for (int k = 0; k < line - first; ++k)
                position += static_cast<int>(parts[k].size()) + 1;
            QTextCursor at(memo->document());
            at.setPosition(position);
            return at;
        }
        first += static_cast<int>(parts.size());
    }
    return {};
}

}  // namespace olv::test
