#include "windows/TrendTable.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QStringList>

#include <algorithm>

#include "memo/Memo.h"
#include "memo/MemoMenu.h"

namespace olv {

QString TrendTableText(const TrendColumns& columns) {
    std::array<QStringList, 4> lines;
    qsizetype rows = 0;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        lines[c] = MemoLines(columns[c]);
        rows = std::max(rows, lines[c].size());
    }
    QString table;
    for (qsizetype r = 0; r < rows; ++r) {
        QStringList row;
        bool blank = true;
        for (const QStringList& column : lines) {
            row.push_back(r < column.size() ? column[r] : QString());
            blank = blank && row.back().isEmpty();
        }
        if (blank) continue;
        table += row.join(QLatin1Char('\t'));
        table += QLatin1Char('\n');
    }
    return table;
}

void AttachTrendTableCopy(const std::array<QPlainTextEdit*, 4>& columns) {
    const TrendColumns shown = {columns[0], columns[1], columns[2], columns[3]};
    for (QPlainTextEdit* memo : columns) {
        AttachMemoMenu(memo);
        AddMemoMenuAction(
            memo, QStringLiteral("Копировать как таблицу"), QStringLiteral("CopyAsTable"),
            [shown] { QGuiApplication::clipboard()->setText(TrendTableText(shown)); });
    }
}

}  // namespace olv
