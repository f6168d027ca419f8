// A copied table goes on the clipboard as tab-separated text and as an HTML
// table of the same rows, in one item.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "desktop/TableCopy.h"

namespace olv {
namespace {

// A header row, a row whose texts need escaping, an empty row and a row with
// an empty cell: what each form must keep.
CopiedTable Fixture() {
    CopiedTable table;
    table.rows = {
        {QStringLiteral("Год"), QStringLiteral("a<b & \"c\"")},
        {QStringLiteral("2000"), QStringLiteral("2,5")},
        {},
        {QStringLiteral("-1,36E-5"), QString()},
    };
    table.headerRows = 1;
    return table;
}

const char* const kText =
    "Год\ta<b & \"c\"\n"
    "2000\t2,5\n"
    "\n"
    "-1,36E-5\t\n";

const char* const kHtml =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
    "</head><body><table>\n"
    "<tr><th>Год</th><th>a&lt;b &amp; &quot;c&quot;</th></tr>\n"
    "<tr><td>2000</td><td>2,5</td></tr>\n"
    "<tr><td></td></tr>\n"
    "<tr><td>-1,36E-5</td><td></td></tr>\n"
    "</table></body></html>\n";

TEST(TableCopy, TextAndHtmlHoldTheSameRows) {
    EXPECT_EQ(TableText(Fixture()), QString::fromUtf8(kText));
    EXPECT_EQ(TableHtml(Fixture()), QString::fromUtf8(kHtml));
}

// Read back from the clipboard as another program would: both formats of one
// item, the HTML's bytes in UTF-8.
TEST(TableCopy, PutsBothFormatsOnTheClipboard) {
    QGuiApplication::clipboard()->clear();
    CopyTable(Fixture());
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat(QStringLiteral("text/plain")));
    EXPECT_TRUE(data->hasFormat(QStringLiteral("text/html")));
    EXPECT_EQ(data->text(), QString::fromUtf8(kText));
    EXPECT_EQ(data->data(QStringLiteral("text/html")), QByteArray(kHtml));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(kText));
}

}  // namespace
}  // namespace olv
