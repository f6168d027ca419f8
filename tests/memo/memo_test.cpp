#include "memo/Memo.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include "tests/support/Waiting.h"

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
        Memo memo;
        memo.SetLines(c.initial);
        EXPECT_EQ(memo.Lines(), c.initial);
        EXPECT_EQ(memo.LineCount(), c.initial.size());
        memo.Append(std::string("a"));
        memo.Append(QStringLiteral("b"));
        EXPECT_EQ(memo.Lines(), c.expected);
        EXPECT_EQ(memo.LineCount(), c.expected.size());
    }
}

TEST(Memo, AnEmptyAppendedLineCountsAsALine) {
    Memo memo;
    memo.SetLines({});
    memo.Append(std::string());
    memo.Append(std::string("x"));
    EXPECT_EQ(memo.Lines(), QStringList({"", "x"}));
}

TEST(Memo, LinesTypedByTheUserStayAbove) {
    Memo memo;
    memo.SetLines({});
    memo.setPlainText("typed");
    memo.Append(std::string("x"));
    EXPECT_EQ(memo.Lines(), QStringList({"typed", "x"}));
}

// The memo keeps a few lines to a block; what it gives back, what it counts
// and what a user copies are its lines, also after the user edits them.
TEST(Memo, LinesReadCountedAndCopiedAreTheLinesAppended) {
    Memo memo;
    memo.resize(300, 200);
    memo.show();
    memo.SetLines({});
    QStringList lines;
    for (int i = 0; i < 11; ++i) {
        lines << QStringLiteral("m%1=%2").arg(i).arg(i * 7);
        memo.Append(lines.back());
    }
    // Read before and after the lines enter the document.
    EXPECT_EQ(memo.Lines(), lines);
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
        EXPECT_EQ(memo.Lines(), lines);
        EXPECT_EQ(memo.LineCount(), lines.size());
        for (int first : {0, 3, static_cast<int>(lines.size()) - 1, static_cast<int>(lines.size())})
            EXPECT_EQ(memo.LinesFrom(first), lines.mid(first));
    }
}

TEST(Memo, AppendingLeavesNothingToUndo) {
    Memo memo;
    memo.SetLines({""});
    for (int i = 0; i < 100; ++i) memo.Append(std::string("line"));
    EXPECT_FALSE(memo.document()->isUndoAvailable());
    EXPECT_EQ(memo.Lines().size(), 101);
}

// Every event posted so far and those they post in turn, repaints included.
void ProcessUntilIdle() {
    EXPECT_TRUE(olv::test::Idle()) << "work still queued after " << olv::test::kWaitMs << " ms";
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
    Memo memo;
    ShapeLikeAListing(memo);
    memo.SetLines({});
    for (const QString& line : lines) memo.Append(line);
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
    EXPECT_EQ(memo.Lines(), lines);
    EXPECT_EQ(memo.document()->lineCount(), laidOut.document()->lineCount());
    EXPECT_EQ(memo.verticalScrollBar()->maximum(), laidOut.verticalScrollBar()->maximum());
    EXPECT_EQ(memo.verticalScrollBar()->pageStep(), laidOut.verticalScrollBar()->pageStep());
    // The block of lines, taller than the view, shows from its first line.
    EXPECT_EQ(memo.verticalScrollBar()->value(), 0);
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
    Memo memo;
    ShapeLikeAListing(memo);
    memo.SetLines({"r=1"});
    ProcessUntilIdle();
    PaintCounter counter;
    memo.viewport()->installEventFilter(&counter);
    ProcessUntilIdle();
    ASSERT_EQ(counter.paints, 0);
    memo.Append(std::string("a=2"));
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
        Memo memo;
        ShapeLikeAListing(memo);
        memo.SetLines(lines);
        memo.show();
        ProcessUntilIdle();
        QScrollBar* bar = memo.verticalScrollBar();
        bar->setValue(atEnd ? bar->maximum() : 0);
        ProcessUntilIdle();
        PaintCounter counter;
        memo.viewport()->installEventFilter(&counter);
        ProcessUntilIdle();
        ASSERT_EQ(counter.paints, 0);
        memo.Append(std::string("a=2"));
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

// A memo open to the user's notes pastes what the clipboard holds as text,
// and leaves its text alone when the clipboard offers nothing: on X, what
// another program holds comes without a single format when that program does
// not answer in time, and a paste of that must not end the program.
TEST(Memo, APasteIntoTheUsersNotesTakesTextAndSkipsDataWithoutFormats) {
    struct PasteCase {
        const char* name;
        const char* text;  // null: clipboard data without any format
        const char* expected;
    };
    const PasteCase cases[] = {
        {"text", " 2", "заметка 2"},
        {"no format at all", nullptr, "заметка"},
        {"an empty text", "", "заметка"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Memo memo;
        memo.LetUserWrite();
        memo.setPlainText(QStringLiteral("заметка"));
        memo.moveCursor(QTextCursor::End);
        auto* data = new QMimeData;
        if (c.text != nullptr) data->setText(QString::fromUtf8(c.text));
        QGuiApplication::clipboard()->setMimeData(data);
        ASSERT_EQ(QGuiApplication::clipboard()->mimeData()->formats().isEmpty(), c.text == nullptr);
        QTest::keyClick(&memo, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(memo.toPlainText(), QString::fromUtf8(c.expected));
        memo.paste();
        EXPECT_EQ(memo.toPlainText(),
                  QString::fromUtf8(c.expected) + (c.text ? QString::fromUtf8(c.text) : QString()));
    }
}

}  // namespace
}  // namespace olv
