/*
 * Copies four parallel memo columns to the clipboard as tab-separated text under a row of
 * captions. The menu command calls TableText when it is chosen, so the copy holds the lines of
 * that moment. The columns are held as plain pointers, so all four memos must live as long as the
 * command can be chosen.
 */
#include "windows/TrendTable.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>

#include "desktop/Confirmation.h"
#include "memo/Memo.h"

namespace olv {
namespace {

// The runs are the blocks of the year column, where every run writes a line
// to each of the four columns.
QString TableText(const std::array<Memo*, 4>& columns, const QStringList& captions) {
    std::array<QStringList, 4> lines;
    qsizetype rows = 0;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        lines[c] = columns[c]->Lines();
        rows = std::max(rows, lines[c].size());
    }
    const QList<int> runs = columns[0]->BlockStarts();
    QString table = captions.join(QLatin1Char('\t')) + QLatin1Char('\n');
    bool anyRow = false;
    for (qsizetype r = 0; r < rows; ++r) {
        QStringList row;
        bool blank = true;
        for (const QStringList& column : lines) {
            // A column that ends early is padded with empty cells, so the later ones stay under
            // their captions.
            row.push_back(r < column.size() ? column[r] : QString());
            blank = blank && row.back().isEmpty();
        }
        if (blank) continue;
        // With runs starting at rows 0 and 3, an empty line precedes row 3 but not row 0, which
        // follows the captions directly.
        if (anyRow && runs.contains(static_cast<int>(r))) table += QLatin1Char('\n');
        anyRow = true;
        table += row.join(QLatin1Char('\t'));
        table += QLatin1Char('\n');
    }
    return table;
}

}  // namespace

void AttachTrendTableCopy(const std::array<Memo*, 4>& columns, const QStringList& captions) {
    for (Memo* memo : columns) {
        memo->AddMenuAction(QStringLiteral("Копировать как таблицу"), QStringLiteral("CopyAsTable"),
                            [columns, captions, memo] {
                                QGuiApplication::clipboard()->setText(TableText(columns, captions));
                                ShowConfirmation(
                                    memo, QStringLiteral("Таблица скопирована в буфер обмена"));
                            });
    }
}

}  // namespace olv
