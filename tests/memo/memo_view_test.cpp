// How memos show their lines (rows broken between words or one row per line,
// the last line in view, memos that scroll together) and how an edit shows a
// value too long for it, on standalone controls shown offscreen.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <memory>
#include <vector>

#include "desktop/EditText.h"
#include "memo/Memo.h"
#include "memo/MemoView.h"

namespace {

using namespace olv;

void Settle() {
    for (int i = 0; i < 3; ++i) QTest::qWait(5);
}

std::unique_ptr<QPlainTextEdit> ShownMemo(QSize size) {
    auto memo = std::make_unique<QPlainTextEdit>();
    memo->resize(size);
    SetMemoLines(memo.get(), {});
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

TEST(MemoView, FollowsItsLastLineUntilTheUserScrollsAway) {
    auto memo = ShownMemo({120, 100});
    for (int i = 1; i <= 499; ++i) AppendLine(memo.get(), QString::number(i));
    Settle();
    EXPECT_TRUE(LastLineInView(*memo));
    EXPECT_EQ(memo->verticalScrollBar()->value(), memo->verticalScrollBar()->maximum());

    // Scrolled to the top by the user, it stays there through a resize...
    memo->verticalScrollBar()->setValue(0);
    Settle();
    EXPECT_FALSE(LastLineInView(*memo));  // the check sees a hidden last line
    memo->resize(130, 90);
    Settle();
    EXPECT_EQ(FirstRow(*memo), 0);
    // ...and an edit inside the text leaves the view where it is...
    QTextCursor start(memo->document());
    start.insertText(QStringLiteral("0 "));
    Settle();
    EXPECT_EQ(FirstRow(*memo), 0);
    // ...until the next line comes.
    AppendLine(memo.get(), QStringLiteral("500"));
    Settle();
    EXPECT_TRUE(LastLineInView(*memo));
}

TEST(MemoView, ALineThatComesWhileHiddenIsInViewOnceShown) {
    QPlainTextEdit memo;
    memo.resize(120, 100);
    SetMemoLines(&memo, {QStringLiteral("ВЫВОДЫ:")});
    for (int i = 0; i < 40; ++i) AppendLine(&memo, QStringLiteral("строка %1").arg(i));
    Settle();
    memo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&memo));
    Settle();
    EXPECT_TRUE(LastLineInView(memo));
}

TEST(MemoView, RowsBreakBetweenWordsOnlyAndAWideLineBringsAScrollBar) {
    auto memo = ShownMemo({110, 120});
    const QString sentence =
        QStringLiteral("Закон распределения чисел 1.02003781992735 можно считать нормальным");
    AppendLine(memo.get(), sentence);
    AppendLine(memo.get(), QStringLiteral("b=-188.899993896484"));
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
    OneRowPerLine(memo.get());
    // A line beginning with one digit and the separator: Qt's line breaker
    // allows a break after "1.", which one row per line rules out.
    for (const char* line : {"год темп роста=", "1.02003781992735"})
        AppendLine(memo.get(), QString::fromUtf8(line));
    Settle();
    EXPECT_EQ(memo->font().stretch(), QFont::AnyStretch);  // they fit as they are
    EXPECT_FALSE(memo->horizontalScrollBar()->isVisible());

    // A value a fifth wider than the memo: a narrower face shows it whole.
    const QString wide = QStringLiteral("1.0200378199273512345");
    const qreal room = memo->viewport()->width() - 2 * memo->document()->documentMargin();
    ASSERT_GT(QFontMetricsF(memo->font()).horizontalAdvance(wide), room);
    AppendLine(memo.get(), wide);
    Settle();
    EXPECT_LT(memo->font().stretch(), 100);
    EXPECT_GE(memo->font().stretch(), kNarrowestMemoStretch);
    EXPECT_LE(QFontMetricsF(memo->font()).horizontalAdvance(wide), room);
    EXPECT_FALSE(memo->horizontalScrollBar()->isVisible());

    // A value too wide even at the narrowest face: the scroll bar shows.
    AppendLine(memo.get(), wide + wide);
    Settle();
    EXPECT_EQ(memo->font().stretch(), kNarrowestMemoStretch);
    EXPECT_TRUE(memo->horizontalScrollBar()->isVisible());
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next()) {
        memo->document()->documentLayout()->blockBoundingRect(b);
        EXPECT_EQ(b.layout()->lineCount(), 1) << b.text().toStdString();
    }
}

TEST(MemoView, MemosScrollTogetherByTheScrollBarAndTheCaret) {
    std::vector<std::unique_ptr<QPlainTextEdit>> memos;
    for (int k = 0; k < 3; ++k) {
        memos.push_back(ShownMemo({80, 100}));
        OneRowPerLine(memos.back().get());
        for (int i = 0; i < 60; ++i) AppendLine(memos.back().get(), QString::number(2000 + i));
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

// Whether the edit shows its whole text: from the caret before the first
// character to the caret after the last is the text's full width only where
// the edit need not scroll.
int CaretX(QLineEdit& edit, int position) {
    edit.setCursorPosition(position);
    edit.repaint();
    return edit.inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
}
bool ShowsWholeText(QLineEdit& edit) {
    const int first = CaretX(edit, 0);
    const int last = CaretX(edit, static_cast<int>(edit.text().size()));
    CaretX(edit, 0);
    return std::abs((last - first) - QFontMetricsF(edit.font()).horizontalAdvance(edit.text())) <=
           1.5;
}

TEST(EditText, AValueTooLongForTheEditIsNarrowedToFitOrShownWholeInTheTooltip) {
    QLineEdit edit;
    edit.resize(121, 21);
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    const TextSink sink = TextInto(&edit);

    sink("36.58");  // fits: the window font as it is
    EXPECT_EQ(edit.font().stretch(), QFont::AnyStretch);
    EXPECT_TRUE(edit.toolTip().isEmpty());
    EXPECT_TRUE(ShowsWholeText(edit));

    // Too long at the window font's width (the check sees it), narrowed to fit.
    QLineEdit plain;
    plain.resize(121, 21);
    plain.setText(QStringLiteral("-0.000290480151306838"));
    plain.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
    ASSERT_FALSE(ShowsWholeText(plain));
    sink("-0.000290480151306838");
    EXPECT_LT(edit.font().stretch(), 100);
    EXPECT_GE(edit.font().stretch(), kNarrowestStretch);
    EXPECT_TRUE(ShowsWholeText(edit));
    EXPECT_EQ(edit.cursorPosition(), 0);

    // Too long even at the narrowest face: the whole value in the tooltip,
    // the leading digits in view.
    const std::string longest = "-1.23456789012345678901234567890123456789E-4931";
    sink(longest);
    EXPECT_EQ(edit.font().stretch(), kNarrowestStretch);
    EXPECT_EQ(edit.toolTip().toStdString(), longest);
    EXPECT_EQ(edit.cursorPosition(), 0);

    // A short value again: the window font and no tooltip.
    sink("120");
    EXPECT_EQ(edit.font().stretch(), QFont::AnyStretch);
    EXPECT_TRUE(edit.toolTip().isEmpty());
}

}  // namespace
