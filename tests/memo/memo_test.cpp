#include "memo/Memo.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

namespace olv {
namespace {

struct MemoCase {
    const char* name;
    QStringList initial;
    QStringList expected;  // after appending "a" and "b"
};

TEST(Memo, AppendedLinesFollowEveryLineTheMemoHolds) {
    const MemoCase cases[] = {
        {"laid out empty", {}, {"a", "b"}},
        {"one empty line", {""}, {"", "a", "b"}},
        {"a heading", {"ВЫВОДЫ:"}, {"ВЫВОДЫ:", "a", "b"}},
        {"two lines",
         {"На последний", "год темп роста="},
         {"На последний", "год темп роста=", "a", "b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QPlainTextEdit memo;
        SetMemoLines(&memo, c.initial);
        EXPECT_EQ(MemoLines(&memo), c.initial);
        EXPECT_EQ(MemoLineCount(&memo), c.initial.size());
        AppendLine(&memo, std::string("a"));
        AppendLine(&memo, QStringLiteral("b"));
        EXPECT_EQ(MemoLines(&memo), c.expected);
        EXPECT_EQ(MemoLineCount(&memo), c.expected.size());
    }
}

TEST(Memo, AnEmptyAppendedLineCountsAsALine) {
    QPlainTextEdit memo;
    SetMemoLines(&memo, {});
    AppendLine(&memo, std::string());
    AppendLine(&memo, std::string("x"));
    EXPECT_EQ(MemoLines(&memo), QStringList({"", "x"}));
}

TEST(Memo, LinesTypedByTheUserStayAbove) {
    QPlainTextEdit memo;
    SetMemoLines(&memo, {});
    memo.setPlainText("typed");
    AppendLine(&memo, std::string("x"));
    EXPECT_EQ(MemoLines(&memo), QStringList({"typed", "x"}));
}

// The memo keeps a few lines to a block; what it gives back, what it counts
// and what a user copies are its lines, also after the user edits them.
TEST(Memo, LinesReadCountedAndCopiedAreTheLinesAppended) {
    QPlainTextEdit memo;
    memo.resize(300, 200);
    memo.show();
    SetMemoLines(&memo, {});
    QStringList lines;
    for (int i = 0; i < 11; ++i) {
        lines << QStringLiteral("m%1=%2").arg(i).arg(i * 7);
        AppendLine(&memo, lines.back());
    }
    // Read before and after the lines enter the document.
    EXPECT_EQ(MemoLines(&memo), lines);
    QCoreApplication::processEvents();
    ASSERT_LT(memo.document()->blockCount(), lines.size());
    EXPECT_EQ(memo.toPlainText(), lines.join(QLatin1Char('\n')));
    memo.selectAll();
    memo.copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), lines.join(QLatin1Char('\n')));

    const struct {
        const char* name;
        int position;  // in the line with the same number, from its start
        int line;
        int remove;      // characters removed there
        QString insert;  // then typed there
    } edits[] = {
        {"a line end typed inside a line", 2, 5, 0, QStringLiteral("\n")},
        {"two lines joined", 4, 1, 1, {}},  // the line end after "m1=7"
        {"a line typed over part of one", 0, 8, 2, QStringLiteral("new")},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.name);
        int at = 0;
        for (int k = 0; k < e.line; ++k) at += lines[k].size() + 1;
        QTextCursor cursor(memo.document());
        cursor.setPosition(at + e.position);
        cursor.setPosition(at + e.position + e.remove, QTextCursor::KeepAnchor);
        cursor.insertText(e.insert);
        QString text = lines.join(QLatin1Char('\n'));
        text.replace(at + e.position, e.remove, e.insert);
        lines = text.split(QLatin1Char('\n'));
        EXPECT_EQ(MemoLines(&memo), lines);
        EXPECT_EQ(MemoLineCount(&memo), lines.size());
        for (int first : {0, 3, static_cast<int>(lines.size()) - 1, static_cast<int>(lines.size())})
            EXPECT_EQ(MemoLinesFrom(&memo, first), lines.mid(first));
    }
}

TEST(Memo, AppendingLeavesNothingToUndo) {
    QPlainTextEdit memo;
    SetMemoLines(&memo, {""});
    for (int i = 0; i < 100; ++i) AppendLine(&memo, std::string("line"));
    EXPECT_FALSE(memo.document()->isUndoAvailable());
    EXPECT_EQ(MemoLines(&memo).size(), 101);
}

// Every event posted so far and those they post in turn, repaints included.
void ProcessUntilIdle() {
    for (int turn = 0; turn < 100; ++turn) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// A memo as the regression window has one: narrow, a scroll bar always
// shown, wrapping long lines.
void ShapeLikeAListing(QPlainTextEdit& memo) {
    memo.resize(120, 90);
    memo.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo.show();
    ProcessUntilIdle();
}

QStringList ListingLines() {
    QStringList lines;
    for (int i = 0; i < 60; ++i)
        lines << (i % 3 ? QStringLiteral("m%1=%2").arg(i).arg(i * 7)
                        : QStringLiteral("line %1 long enough to wrap in a narrow memo").arg(i));
    return lines;
}

TEST(Memo, LinesAppendedAtOnceSetTheScrollRangeOfEveryLineLaidOut) {
    const QStringList lines = ListingLines();
    QPlainTextEdit memo;
    ShapeLikeAListing(memo);
    SetMemoLines(&memo, {});
    for (const QString& line : lines) AppendLine(&memo, line);
    QCoreApplication::processEvents();

    // The same lines given at once, each one then laid out at the memo's width.
    QPlainTextEdit laidOut;
    ShapeLikeAListing(laidOut);
    laidOut.setPlainText(lines.join(QLatin1Char('\n')));
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(laidOut.document()->documentLayout());
    ASSERT_NE(layout, nullptr);
    for (QTextBlock b = laidOut.document()->begin(); b.isValid(); b = b.next())
        layout->ensureBlockLayout(b);
    emit layout->documentSizeChanged(layout->documentSize());

    ASSERT_GT(laidOut.document()->lineCount(), lines.size());  // some lines take two rows
    EXPECT_EQ(MemoLines(&memo), lines);
    EXPECT_EQ(memo.document()->lineCount(), laidOut.document()->lineCount());
    EXPECT_EQ(memo.verticalScrollBar()->maximum(), laidOut.verticalScrollBar()->maximum());
    EXPECT_EQ(memo.verticalScrollBar()->pageStep(), laidOut.verticalScrollBar()->pageStep());
    // The view follows the appended lines to the last one.
    EXPECT_EQ(memo.verticalScrollBar()->value(), memo.verticalScrollBar()->maximum());
}

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

TEST(Memo, LinesAppendedInViewArePaintedAtTheNextTurn) {
    QPlainTextEdit memo;
    ShapeLikeAListing(memo);
    SetMemoLines(&memo, {"r=1"});
    ProcessUntilIdle();
    PaintCounter counter;
    memo.viewport()->installEventFilter(&counter);
    ProcessUntilIdle();
    ASSERT_EQ(counter.paints, 0);
    AppendLine(&memo, std::string("a=2"));
    ProcessUntilIdle();
    EXPECT_GT(counter.paints, 0);
}

// A memo follows its last line: scrolled down to its last lines or to its
// top, a line appended brings the end into view and is painted there.
TEST(Memo, LinesAppendedBelowTheLinesShownArePaintedWhenInView) {
    QStringList lines;
    for (int i = 0; i < 200; ++i) lines << QStringLiteral("x%1=%2").arg(i).arg(i * 3);
    for (const bool atEnd : {true, false}) {
        SCOPED_TRACE(atEnd ? "scrolled to the end" : "at the top");
        QPlainTextEdit memo;
        ShapeLikeAListing(memo);
        SetMemoLines(&memo, lines);
        memo.show();
        ProcessUntilIdle();
        QScrollBar* bar = memo.verticalScrollBar();
        bar->setValue(atEnd ? bar->maximum() : 0);
        ProcessUntilIdle();
        PaintCounter counter;
        memo.viewport()->installEventFilter(&counter);
        ProcessUntilIdle();
        ASSERT_EQ(counter.paints, 0);
        AppendLine(&memo, std::string("a=2"));
        ProcessUntilIdle();
        EXPECT_GT(counter.paints, 0);
        EXPECT_EQ(bar->value(), bar->maximum());
        EXPECT_EQ(memo.cursorForPosition(QPoint(4, memo.viewport()->height() - 6))
                      .block()
                      .text()
                      .split(QChar::LineSeparator)
                      .last(),
                  QStringLiteral("a=2"));
    }
}

}  // namespace
}  // namespace olv
