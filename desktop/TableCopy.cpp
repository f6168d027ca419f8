#include "desktop/TableCopy.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace olv {

QString TableText(const CopiedTable& table) {
    QString text;
    for (const QStringList& row : table.rows)
        text += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
    return text;
}

QString TableHtml(const CopiedTable& table) {
    QString html = QStringLiteral(
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
        "</head><body><table>\n");
    for (qsizetype r = 0; r < table.rows.size(); ++r) {
        const QStringList& row = table.rows[r];
        const QLatin1String cell(r < table.headerRows ? "th" : "td");
        html += QStringLiteral("<tr>");
        if (row.isEmpty()) html += QStringLiteral("<td></td>");
        for (const QString& text : row)
            html += QLatin1Char('<') + cell + QLatin1Char('>') + text.toHtmlEscaped() +
                    QStringLiteral("</") + cell + QLatin1Char('>');
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</table></body></html>\n");
    return html;
}

QMimeData* TableMimeData(const CopiedTable& table) {
    auto* data = new QMimeData;
    data->setText(TableText(table));
    data->setHtml(TableHtml(table));
    return data;
}

void CopyTable(const CopiedTable& table) {
    QGuiApplication::clipboard()->setMimeData(TableMimeData(table));
}

}  // namespace olv
