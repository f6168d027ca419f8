/*
 * Checks the memo helpers on a real QPlainTextEdit: SetMemoLines sets the starting lines,
 * AppendLine adds below them and MemoLines reads them all back. The cases centre on the empty
 * memo, where the number of lines can't be told from the text.
 */
#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include "toolkit/Memo.h"

namespace olv {
namespace {

struct MemoCase {
    const char* name;
    QStringList initial;
    QStringList expected;  // after appending "a" and "b"
};

// A text document has at least one block, so {} and {""} look alike in the edit. The first must
// lose that block to "a", the second must keep it as a line.
TEST(Memo, AppendedLinesFollowEveryLineTheMemoHolds) {
    const MemoCase cases[] = {
        {"laid out empty", {}, {"a", "b"}},
        {"one empty line", {""}, {"", "a", "b"}},
        {"a heading", {"ВЫВОДЫ:"}, {"ВЫВОДЫ:", "a", "b"}},
        {"two lines", {"На последний", "год темп роста="}, {"На последний", "год темп роста=", "a", "b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QPlainTextEdit memo;
        SetMemoLines(&memo, c.initial);
        EXPECT_EQ(MemoLines(&memo), c.initial);
        // One append for each string type AppendLine takes.
        AppendLine(&memo, std::string("a"));
        AppendLine(&memo, QStringLiteral("b"));
        EXPECT_EQ(MemoLines(&memo), c.expected);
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
    // This text bypasses SetMemoLines, so a memo set up as empty must notice that it no longer is.
    memo.setPlainText("typed");
    AppendLine(&memo, std::string("x"));
    EXPECT_EQ(MemoLines(&memo), QStringList({"typed", "x"}));
}

TEST(Memo, AppendingLeavesNothingToUndo) {
    QPlainTextEdit memo;
    SetMemoLines(&memo, {""});
    for (int i = 0; i < 100; ++i) AppendLine(&memo, std::string("line"));
    EXPECT_FALSE(memo.document()->isUndoAvailable());
    // The empty starting line and the 100 appended ones.
    EXPECT_EQ(MemoLines(&memo).size(), 101);
}

}  // namespace
}  // namespace olv
