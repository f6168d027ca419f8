#pragma once

#include <QList>
#include <QStringList>

class QMimeData;

namespace olv {

// A table of result texts as a copy puts it on the clipboard: rows of cells,
// the first `headerRows` of them the header. A row without cells is an empty
// row (between the rows of one run and the next).
struct CopiedTable {
    QList<QStringList> rows;
    int headerRows = 0;
};

// The table as tab-separated text: each row's cells joined by tabs, each row
// ended by a line feed.
QString TableText(const CopiedTable& table);

// The same rows as an HTML document in UTF-8 holding one <table>: a header
// row's cells as <th>, the others as <td>, every text HTML-escaped and
// otherwise as given; an empty row as one empty cell.
QString TableHtml(const CopiedTable& table);

// Both forms in one clipboard item: text/plain and text/html.
QMimeData* TableMimeData(const CopiedTable& table);

// Puts the table on the clipboard in both forms.
void CopyTable(const CopiedTable& table);

}  // namespace olv
