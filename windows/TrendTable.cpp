#include "windows/TrendTable.h"

#include <algorithm>

#include "desktop/Confirmation.h"
#include "memo/Memo.h"
#include "windows/RunLines.h"

namespace olv {
namespace {

// The columns as RunLines records them.
enum Column { kYears, kActual, kTrend, kDeviation, kEquation, kGrowth, kConclusions };

}  // namespace

CopiedTable TrendTable(const RunLines& runs, const QStringList& captions) {
    CopiedTable table;
    table.rows.push_back(captions.mid(0, 4) + QStringList{QStringLiteral("a"), QStringLiteral("b"),
                                                          QStringLiteral("Темп роста"),
                                                          QStringLiteral("Темп прироста"),
                                                          QStringLiteral("Выводы")});
    table.headerRows = 1;
    for (const QList<QStringList>& run : runs.Texts()) {
        if (std::all_of(run.begin(), run.end(), [](const QStringList& l) { return l.isEmpty(); }))
            continue;
        // A row for each year and each conclusion line; the first for the
        // equation and the growth in any case.
        qsizetype rows = 1;
        for (const Column c : {kYears, kActual, kTrend, kDeviation, kConclusions})
            rows = std::max(rows, run[c].size());
        if (table.rows.size() > 1) table.rows.push_back({});
        for (qsizetype r = 0; r < rows; ++r) {
            QStringList row;
            for (const Column c : {kYears, kActual, kTrend, kDeviation}) row << LineText(run[c], r);
            if (r == 0)
                row << LineText(run[kEquation], 0, QStringLiteral("a="))
                    << LineText(run[kEquation], 1, QStringLiteral("b="))
                    << LineText(run[kGrowth], 0) << LineText(run[kGrowth], 2);
            else
                row << QString() << QString() << QString() << QString();
            row << LineText(run[kConclusions], r);
            table.rows.push_back(row);
        }
    }
    return table;
}

void AttachTrendTableCopy(const std::array<Memo*, 4>& columns, const QStringList& captions,
                          const RunLines& runs) {
    for (Memo* memo : columns) {
        memo->AddMenuAction(QStringLiteral("Копировать как таблицу"), QStringLiteral("CopyAsTable"),
                            [&runs, captions, memo] {
                                CopyTable(TrendTable(runs, captions));
                                ShowConfirmation(
                                    memo, QStringLiteral("Таблица скопирована в буфер обмена"));
                            });
    }
}

}  // namespace olv
