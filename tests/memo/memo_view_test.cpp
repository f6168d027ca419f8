// How memos show their lines (rows broken between words or one row per line,
// the newest block in view, memos that scroll together), on standalone
// memos shown offscreen.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "memo/Memo.h"
#include "memo/MemoView.h"
#include "tests/support/Waiting.h"

namespace {

using namespace olv;

// The queued work done: lines entered, rows laid out, the view moved.
void Settle() {
    EXPECT_TRUE(olv::test::Idle()) << "work still queued after " << olv::test::kWaitMs << " ms";
}

std::unique_ptr<Memo> ShownMemo(QSize size) {
    auto memo = std::make_unique<Memo>();
    memo->resize(size);
    memo->SetLines({});
    memo->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(memo.get()));
    return memo;
}

bool LastLineInView(const QPlainTextEdit& memo) {
    QTextCursor end(memo.document());
    end.movePosition(QTextCursor::End);
    const QRect caret = memo.cursorRect(end);
    return caret.top() >= 0 && caret.bottom() <= memo.viewport()->height();
}

int FirstRow(const QPlainTextEdit& memo) {
    return memo.cursorForPosition(QPoint(4, 4)).block().blockNumber();
}

// The text of the line under the memo's top left corner.
QString TopLine(const QPlainTextEdit& memo) {
    const QTextCursor at = memo.cursorForPosition(QPoint(4, 4));
    const QString text = at.block().text();
    const auto part = text.left(at.positionInBlock()).count(QChar::LineSeparator);
    return text.split(QChar::LineSeparator).value(part);
}

QStringList Numbered(int first, int last) {
    QStringList lines;
    for (int i = first; i <= last; ++i) lines << QString::number(i);
    return lines;
}

// The lines appended before the event loop turns are one block: shown whole
// where it fits, from its first line where it does not, until the user
// scrolls away; the next block brings the view back.
TEST(MemoView, ShowsItsNewestBlockUntilTheUserScrollsAway) {
    auto memo = ShownMemo({120, 100});
    for (const QString& line : Numbered(1, 499)) memo->Append(line);
    Settle();
    EXPECT_EQ(TopLine(*memo), "1");

    // A block that fits: the whole of it, down to the last line.
    for (const QString& line : Numbered(500, 502)) memo->Append(line);
    Settle();
    EXPECT_TRUE(LastLineInView(*memo));
    EXPECT_EQ(memo->verticalScrollBar()->value(), memo->verticalScrollBar()->maximum());

    // A block taller than the view: its first line at the top, through a
    // resize that breaks the rows anew.
    for (const QString& line : Numbered(503, 560))
        memo->Append(QStringLiteral("%1 and a few words").arg(line));
    Settle();
    EXPECT_EQ(TopLine(*memo), "503 and a few words");
    EXPECT_FALSE(LastLineInView(*memo));
    memo->resize(90, 80);
    Settle();
    EXPECT_EQ(TopLine(*memo), "503 and a few words");

    // Scrolled to the top by the user, it stays there through a resize...
    memo->verticalScrollBar()->setValue(0);
    Settle();
    memo->resize(130, 90);
    Settle();
    EXPECT_EQ(FirstRow(*memo), 0);
    // ...and an edit inside the text leaves the view where it is...
    QTextCursor start(memo->document());
    start.insertText(QStringLiteral("0 "));
    Settle();
    EXPECT_EQ(FirstRow(*memo), 0);
    // ...until the next line comes.
    memo->Append(QStringLiteral("561"));
    Settle();
    EXPECT_TRUE(LastLineInView(*memo));
}

TEST(MemoView, ABlockThatComesWhileHiddenIsInViewOnceShown) {
    Memo memo;
    memo.resize(120, 100);
    memo.SetLines({QStringLiteral("ВЫВОДЫ:")});
    for (int i = 0; i < 40; ++i) memo.Append(QStringLiteral("строка %1").arg(i));
    Settle();
    memo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&memo));
    Settle();
    EXPECT_EQ(TopLine(memo), "строка 0");
}

TEST(MemoView, RowsBreakBetweenWordsOnlyAndAWideLineBringsAScrollBar) {
    auto memo = ShownMemo({110, 120});
    const QString sentence =
        QStringLiteral("Закон распределения чисел 1.02003781992735 можно считать нормальным");
    memo->Append(sentence);
    memo->Append(QStringLiteral("b=-188.899993896484"));
    Settle();
    const QTextBlock first = memo->document()->firstBlock();
    memo->document()->documentLayout()->blockBoundingRect(first);
    ASSERT_GT(first.layout()->lineCount(), 2);
    for (int i = 1; i < first.layout()->lineCount(); ++i) {
        const int start = first.layout()->lineAt(i).textStart();
        EXPECT_EQ(sentence.at(start - 1), QLatin1Char(' '))
            << "row " << i << " starts at " << start;
    }
    // The number wider than the memo keeps its row and shows the scroll bar.
    const QTextBlock number = first.next();
    memo->document()->documentLayout()->blockBoundingRect(number);
    EXPECT_EQ(number.layout()->lineCount(), 1);
    EXPECT_TRUE(memo->horizontalScrollBar()->isVisible());
}

TEST(MemoView, ValueColumnsKeepALineToARow) {
    auto memo = ShownMemo({113, 120});
    memo->KeepOneRowPerLine();
    // A line beginning with one digit and the separator: Qt's line breaker
    // allows a break after "1.", which one row per line rules out.
    for (const char* line : {"год темп роста=", "1.02003781992735"})
        memo->Append(QString::fromUtf8(line));
    Settle();
    EXPECT_EQ(memo->font().stretch(), QFont::AnyStretch);  // they fit as they are
    EXPECT_FALSE(memo->horizontalScrollBar()->isVisible());

    // A value a fifth wider than the memo: a narrower face shows it whole.
    const QString wide = QStringLiteral("1.0200378199273512345");
    const qreal room = memo->viewport()->width() - 2 * memo->document()->documentMargin();
    ASSERT_GT(QFontMetricsF(memo->font()).horizontalAdvance(wide), room);
    memo->Append(wide);
    Settle();
    EXPECT_LT(memo->font().stretch(), 100);
    EXPECT_GE(memo->font().stretch(), kNarrowestMemoStretch);
    EXPECT_LE(QFontMetricsF(memo->font()).horizontalAdvance(wide), room);
    EXPECT_FALSE(memo->horizontalScrollBar()->isVisible());

    // A value too wide even at the narrowest face: the scroll bar shows.
    memo->Append(wide + wide);
    Settle();
    EXPECT_EQ(memo->font().stretch(), kNarrowestMemoStretch);
    EXPECT_TRUE(memo->horizontalScrollBar()->isVisible());
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next()) {
        memo->document()->documentLayout()->blockBoundingRect(b);
        EXPECT_EQ(b.layout()->lineCount(), 1) << b.text().toStdString();
    }
}

// The face a value column narrows to follows its widest line as the window
// font measures it, wherever the line stands in its block, whether it came
// while the memo showed the window font or a narrowed one, and as the memo
// is made narrower afterwards. Lines that fit share blocks, four to a block.
TEST(MemoView, AValueColumnNarrowsForItsWidestLineInTheWindowFont) {
    const QString wide = QStringLiteral("1.0200378199273512345");
    struct Case {
        const char* name;
        std::vector<QStringList> appends;  // each appended in a turn of its own
    };
    const std::vector<Case> cases = {
        {"the widest line third of four in a block", {{"12", "3.5", "1.0200378", "7"}}},
        {"the widest line last, with trailing spaces", {{"1 ", "2.5 ", "1.02003  "}}},
        {"kerned capitals", {{"AVAVAV", "TaTaTa", "ToToTo"}}},
        {"Cyrillic words", {{"Среднее", "Коэффициент"}}},
        {"a wide line after lines that fit", {{"1.5", "2.25"}, {"5", wide + "67", "8"}}},
        {"a line wider than the memo", {{"1", wide, "2"}}},
    };
    // The narrowing of the memo's face for a room: the first step at which
    // the widest line fits, else the narrowest.
    auto expectedStretch = [](const QFont& window, const QString& widest, qreal room) {
        if (QFontMetricsF(window).horizontalAdvance(widest) <= room) return 100;
        for (int s = 100 - kMemoStretchStep; s > kNarrowestMemoStretch; s -= kMemoStretchStep) {
            QFont face = window;
            face.setStretch(s);
            if (QFontMetricsF(face).horizontalAdvance(widest) <= room) return s;
        }
        return kNarrowestMemoStretch;
    };
    auto stretchOf = [](const QFont& face) {
        return face.stretch() == QFont::AnyStretch ? 100 : face.stretch();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto memo = ShownMemo({113, 120});
        const QFont window = memo->font();
        memo->KeepOneRowPerLine();
        QString widest;
        qreal widestWidth = 0;
        for (const QStringList& lines : c.appends) {
            for (const QString& line : lines) {
                memo->Append(line);
                const qreal width = QFontMetricsF(window).horizontalAdvance(line);
                if (width > widestWidth) widestWidth = width, widest = line;
            }
            Settle();
        }
        auto room = [&] {
            return memo->viewport()->width() - 2 * memo->document()->documentMargin() - 4;
        };
        EXPECT_EQ(stretchOf(memo->font()), expectedStretch(window, widest, room()));
        // Narrower, so that the widest line no longer fits at the window font.
        const int narrower = std::min(113, 113 - static_cast<int>(room() - widestWidth) - 6);
        memo->resize(narrower, 120);
        Settle();
        ASSERT_GT(widestWidth, room());
        EXPECT_EQ(stretchOf(memo->font()), expectedStretch(window, widest, room()));
    }
}

TEST(MemoView, MemosScrollTogetherByTheScrollBarAndTheCaret) {
    std::vector<std::unique_ptr<Memo>> memos;
    for (int k = 0; k < 3; ++k) {
        memos.push_back(ShownMemo({80, 100}));
        memos.back()->KeepOneRowPerLine();
        memos.back()->SetLines(Numbered(2000, 2059));
    }
    ScrollTogether({memos[0].get(), memos[1].get(), memos[2].get()});
    Settle();
    const int end = FirstRow(*memos[0]);
    ASSERT_GT(end, 0);
    for (const auto& memo : memos) EXPECT_EQ(FirstRow(*memo), end);

    memos[1]->verticalScrollBar()->setValue(7);
    for (const auto& memo : memos) EXPECT_EQ(FirstRow(*memo), 7);

    // The caret taken to the top by the keyboard scrolls its memo without the
    // scroll bar's signal; the others follow all the same.
    memos[2]->setFocus();
    QTest::keyClick(memos[2].get(), Qt::Key_Home, Qt::ControlModifier);
    Settle();
    for (const auto& memo : memos) EXPECT_EQ(FirstRow(*memo), 0);
}

// One column with a line too wide for it, so a horizontal scroll bar that
// takes a row's room: the columns still show the same rows side by side, at
// their end and wherever they are scrolled.
TEST(MemoView, MemosScrollTogetherWhereOneHasAHorizontalScrollBar) {
    std::vector<std::unique_ptr<Memo>> memos;
    for (int k = 0; k < 4; ++k) {
        memos.push_back(ShownMemo({80, 100}));
        memos.back()->KeepOneRowPerLine();
        memos.back()->SetLines(Numbered(2000, 2059));
    }
    memos[1]->Append(QStringLiteral("-1.23456789012345678901234567890E-4931"));
    for (int k : {0, 2, 3}) memos[k]->Append(QStringLiteral("2060"));
    ScrollTogether({memos[0].get(), memos[1].get(), memos[2].get(), memos[3].get()});
    Settle();
    ASSERT_EQ(memos[1]->font().stretch(), kNarrowestMemoStretch);
    ASSERT_TRUE(memos[1]->horizontalScrollBar()->isVisible());
    const auto firstRows = [&] {
        std::vector<int> rows;
        for (const auto& memo : memos) rows.push_back(FirstRow(*memo));
        return rows;
    };
    const int end = FirstRow(*memos[0]);
    ASSERT_GT(end, 0);
    EXPECT_EQ(firstRows(), std::vector<int>(4, end));
    for (const auto& memo : memos) EXPECT_TRUE(LastLineInView(*memo));

    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        QScrollBar* bar = memos[k]->verticalScrollBar();
        bar->setValue(7);
        EXPECT_EQ(firstRows(), std::vector<int>(4, 7));
        bar->setValue(bar->maximum());
        EXPECT_EQ(firstRows(), std::vector<int>(4, end));
    }
}

// One memo longer than the others (a column with more years, the others
// not filled as far): taken to its end, by its scroll bar or by the caret, it
// keeps its end in view, and the others follow as far as they go, to their
// own ends; back within their reach, all show the same first row again.
TEST(MemoView, AGroupFollowsALongerMemoToItsEnd) {
    const struct {
        const char* name;
        std::function<void(Memo*)> toTheEnd;
        bool toTheMaximum;  // the caret stops once the last line is in view
    } ways[] = {
        {"its scroll bar",
         [](Memo* m) { m->verticalScrollBar()->setValue(m->verticalScrollBar()->maximum()); },
         true},
        {"the caret",
         [](Memo* m) {
             m->setFocus();
             QTest::keyClick(m, Qt::Key_End, Qt::ControlModifier);
         },
         false},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        std::vector<std::unique_ptr<Memo>> memos;
        for (int k = 0; k < 3; ++k) {
            memos.push_back(ShownMemo({80, 100}));
            memos.back()->KeepOneRowPerLine();
        }
        memos[0]->SetLines(Numbered(2000, 2029));
        memos[1]->SetLines(Numbered(2000, 2089));  // the longer one
        memos[2]->SetLines(Numbered(2000, 2039));
        ScrollTogether({memos[0].get(), memos[1].get(), memos[2].get()});
        QScrollBar* longer = memos[1]->verticalScrollBar();
        // Laid out, each with its scroll range; then all at the top.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (const auto& memo : memos)
                    if (memo->verticalScrollBar()->maximum() == 0) return false;
                return true;
            },
            5000));
        ASSERT_GT(longer->maximum(), memos[0]->verticalScrollBar()->maximum());
        ASSERT_GT(longer->maximum(), memos[2]->verticalScrollBar()->maximum());
        longer->setValue(0);
        for (const auto& memo : memos) ASSERT_EQ(FirstRow(*memo), 0);

        way.toTheEnd(memos[1].get());
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                for (const auto& memo : memos)
                    if (!LastLineInView(*memo)) return false;
                return true;
            },
            5000));
        if (way.toTheMaximum) {
            EXPECT_EQ(longer->value(), longer->maximum());
        }
        EXPECT_GT(FirstRow(*memos[1]), 60);
        for (int k : {0, 2})
            EXPECT_EQ(memos[k]->verticalScrollBar()->value(),
                      memos[k]->verticalScrollBar()->maximum());

        // Back within the shorter ones' reach, all show the same first row.
        longer->setValue(5);
        for (const auto& memo : memos) EXPECT_EQ(FirstRow(*memo), 5);
    }
}

}  // namespace
