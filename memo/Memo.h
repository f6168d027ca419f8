#pragma once

#include <QList>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>

#include "core/Sinks.h"

class QAction;
class QMenu;
class QMimeData;

namespace olv {

// A memo: a multi-line result control that counts its lines as the user sees
// them (one laid out with one empty line holds one line, one laid out empty
// holds none) and shows the newest of them.
//
// Lines: SetLines gives the memo its initial lines (after setupUi). Append
// adds a new last line below every line it holds; the lines appended before
// the event loop next turns enter the document together, as one block of
// the memo's (one run's lines), at that turn or when the memo's lines are
// read. They are kept a few to a document block, parted by line separators
// (U+2028), which copying turns into line ends as it does paragraph ends.
//
// View: rows break between words only, so a number within a sentence stays
// whole on one row; a line wider than the memo even so brings up a
// horizontal scroll bar, there only while such a line is. After a block
// comes, at the next turn of the event loop, the memo shows the whole block
// where it fits and otherwise the block's first line at the top; it keeps
// that view through resizes and layouts that come later, until the user
// scrolls away; the next block brings it back.
//
// Keyboard: Tab and Shift+Tab (with Ctrl or without) move the focus out of
// the memo; a tab is never typed into it. A memo holds results: no key,
// paste or drop changes its text, while its text can be selected (with the
// mouse and the keyboard), copied and scrolled as ever. LetUserWrite opens a
// memo that no run writes to the user's typing and pasting.
// The focus coming in leaves the view where it was: on the newest block
// while the memo follows it. While it has the focus, the memo draws a 2 px
// frame in the highlight colour inside its border (on screen only): a
// read-only memo shows no caret.
//
// Menu: opened from the keyboard (Shift+F10, the Menu key) it opens at the
// caret where the caret is in view, else in the middle of the view, and the
// view stays where it is. The standard entries of the edit (in the interface's language),
// "Копировать всё", which puts the memo's lines on the clipboard and says so,
// then the memo's own entries (AddMenuAction).
class Memo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit Memo(QWidget* parent = nullptr);
    ~Memo() override;

    void SetLines(const QStringList& lines);
    // The memo takes the user's typing, pasting and drops.
    void LetUserWrite();
    void Append(const QString& line);
    void Append(const std::string& line);

    QStringList Lines() const;
    int LineCount() const;                   // Lines().size(), without copying them
    QStringList LinesFrom(int first) const;  // Lines().mid(first)
    // The number of the first line of each block appended since SetLines.
    QList<int> BlockStarts() const;

    // For a memo whose lines are values (a number, with its name or alone):
    // each line keeps to one row (Qt's line breaker allows a break after the
    // first digit and the decimal separator of a line that begins with one
    // digit, "1." and "02003781992735"). Where its widest line is too wide
    // for it, the memo's face is narrowed, in steps of kMemoStretchStep per
    // cent down to kNarrowestMemoStretch, until that line fits: every digit
    // in view at once, in the window font's shapes. A line too wide even so
    // brings up the horizontal scroll bar. The widths are measured once per
    // turn of the event loop, for the lines added since; the face changes
    // (and the memo is laid out again) only when a wider line needs a
    // narrower step, so a few times at most.
    void KeepOneRowPerLine();

    // Adds an entry of the memo's own at the end of its context menu.
    void AddMenuAction(const QString& text, const QString& name, std::function<void()> handler);
    // The context menu as it opens at `pos` (viewport coordinates); the caller owns it.
    QMenu* ContextMenu(const QPoint& pos);

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Clipboard or drop data without a single format (what another program
    // holds on X when it does not answer in time) is not inserted: Qt's own
    // insertion reads the first of its formats.
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    class PendingLines;

    // Read-only unless the user writes in the memo.
    void SetEditing();
    void Changed(int position, int removed, int added);
    // The newest block in view.
    void Scrolled();
    void QueueSettle();
    void Settle();
    int NewestBlockValue() const;
    int RowOfLine(int line) const;
    // The narrowing of KeepOneRowPerLine.
    void QueueMeasure();
    void Measure();
    void Fit();

    std::unique_ptr<PendingLines> pending_;
    bool holdsNoLines_ = true;  // the document's one empty block is no line
    QList<int> blockStarts_;    // the first line of each appended block
    QList<QPointer<QAction>> ownEntries_;
    bool userWrites_ = false;

    int newestBlock_ = -1;  // the first line of the newest block; -1: the last line
    bool following_ = true;
    bool settleQueued_ = false;
    bool settling_ = false;

    bool oneRowPerLine_ = false;
    double widest_ = 0;  // at the window font
    QString widestText_;
    int firstUnmeasured_ = -1;  // a block number; -1: none
    bool measureQueued_ = false;
};

inline constexpr int kMemoStretchStep = 5;
inline constexpr int kNarrowestMemoStretch = 80;

// Loads the faces a memo that keeps one row per line may narrow to, each a
// font engine of its own, and the shapes of the characters results are
// written in at each, so that a memo's first lines find them loaded. Slow
// once (a few milliseconds), free afterwards: for idle time after the first
// window is on screen.
void PrepareMemoFaces(const QFont& windowFace);

// A sink that appends each line to the memo.
LineSink LinesInto(Memo* memo);

// The lines of a memo found as one of a window's text controls (tests,
// accessibility checks, the benchmark): its Lines(), LineCount() and
// LinesFrom(first); the text's lines for a control that is not a memo.
QStringList MemoLines(const QPlainTextEdit* edit);
int MemoLineCount(const QPlainTextEdit* edit);
QStringList MemoLinesFrom(const QPlainTextEdit* edit, int first);

}  // namespace olv
