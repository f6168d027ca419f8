#include "memo/Memo.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "memo/MemoMenu.h"
#include "memo/MemoView.h"

namespace olv {
namespace {

// A QTextDocument always has one block, so an empty memo and a memo holding
// one empty line look alike; this property marks the memo that holds none.
constexpr const char* kHoldsNoLines = "olvestraHoldsNoLines";

bool HoldsNoLines(const QPlainTextEdit* memo) {
    return memo->property(kHoldsNoLines).toBool() && memo->document()->isEmpty();
}

// Appended lines are kept up to four to a block, parted by line separators
// (U+2028): each block costs its layout (a few hundred bytes that Qt keeps
// for every block it has laid out), and a line separator breaks the row as a
// new block does. A block's lines are the parts of its text. A line too wide
// for one row starts a block of its own: Qt breaks a long word after a line
// separator elsewhere than at the start of a block.
constexpr int kLinesPerBlock = 4;
constexpr QChar kLineBreak(QChar::LineSeparator);

int LinesIn(const QTextBlock& block) {
    return static_cast<int>(block.text().count(kLineBreak)) + 1;
}

const QEvent::Type kLinesAppended = static_cast<QEvent::Type>(QEvent::registerEventType());

// Lines appended to a memo enter its document together, at the next turn of
// the event loop (before anything is painted), or when the memo's lines are
// read. Told of each line as it comes, QPlainTextEdit lays out the new line
// (and the whole block it joins), lays out its predecessor twice more, and
// walks up its last screenful to set the scroll range, once per line. Told
// once, it lays out each changed block once and sets the range once, to the
// same values.
//
// The helper is a child of its memo: it goes with it, and so does a pending
// close, which Qt drops for a destroyed receiver. It never reads the memo
// but from that posted event or from a call on the memo.
// Whether a text fits in a row, judged from the widths of its characters
// with a pixel to spare for each of them (kerning and rounding).
class Widths {
public:
    explicit Widths(const QFont& font) : metrics_(font) {}
    bool Fits(const QString& text, qreal room) {
        qreal width = 0;
        for (const QChar c : text) {
            width += Of(c) + 1;
            if (width > room) return false;
        }
        return true;
    }

private:
    qreal Of(QChar c) {
        auto [it, added] = widths_.try_emplace(c.unicode(), 0);
        if (added) it->second = metrics_.horizontalAdvance(c);
        return it->second;
    }
    QFontMetricsF metrics_;
    std::unordered_map<char16_t, qreal> widths_;
};

class PendingLines : public QObject {
public:
    static PendingLines* Of(QPlainTextEdit* memo) {
        PendingLines*& pending = Registry()[memo];
        if (!pending) pending = new PendingLines(memo);
        return pending;
    }

    static PendingLines* Find(const QPlainTextEdit* memo) { return Registry().value(memo); }

    // Only the registry's entry: the memo is being destroyed.
    ~PendingLines() override { Registry().remove(memo_); }

    void Add(const QString& line) {
        if (!open_) {
            open_ = true;
            QCoreApplication::postEvent(this, new QEvent(kLinesAppended), Qt::HighEventPriority);
        }
        lines_.append(line);
    }

    // Every line appended since the last Close enters the document, below
    // every line it holds, in one edit; then each changed block is laid
    // out, so that every line's height in rows, and with them the scroll
    // range, are what appending line by line made them.
    void Close() {
        if (!open_) return;
        open_ = false;
        const QStringList lines = std::exchange(lines_, {});
        QTextDocument* doc = memo_->document();
        auto* layout = qobject_cast<QPlainTextDocumentLayout*>(doc->documentLayout());
        const bool wereBlocked = layout && layout->blockSignals(true);
        const int firstChanged = doc->blockCount() - 1;
        Insert(doc, lines);
        if (!layout) return;
        for (QTextBlock b = doc->findBlockByNumber(firstChanged); b.isValid(); b = b.next())
            layout->ensureBlockLayout(b);
        const bool inView = MayBeInView(firstChanged);
        layout->blockSignals(wereBlocked);
        emit layout->documentSizeChanged(layout->documentSize());
        if (inView) memo_->viewport()->update();
    }

    // The line separators in the document: counted as the memo inserts
    // them, counted again after any other change.
    int Separators() {
        QTextDocument* doc = memo_->document();
        if (counted_ != doc) {
            if (counted_) disconnect(counted_, nullptr, this, nullptr);
            counted_ = doc;
            connect(doc, &QTextDocument::contentsChange, this, [this] {
                if (!inserting_) separators_ = -1;
            });
            separators_ = -1;
        }
        if (separators_ < 0) {
            separators_ = 0;
            for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
                separators_ += LinesIn(b) - 1;
        }
        return separators_;
    }

protected:
    bool event(QEvent* event) override {
        if (event->type() != kLinesAppended) return QObject::event(event);
        Close();
        return true;
    }

private:
    explicit PendingLines(QPlainTextEdit* memo) : QObject(memo), memo_(memo) {}

    static QHash<const QPlainTextEdit*, PendingLines*>& Registry() {
        static QHash<const QPlainTextEdit*, PendingLines*> registry;
        return registry;
    }

    // Whether the block, or one below it, can be on screen: each block takes
    // at least one row of the font's height below the first one shown.
    bool MayBeInView(int blockNumber) const {
        // The block under the viewport's top left corner is the first one shown.
        const int top = memo_->cursorForPosition(QPoint(0, 0)).blockNumber();
        const QFont font = memo_->document()->defaultFont();
        const qreal row = std::max<qreal>(1, std::floor(QFontMetricsF(font).height()));
        const int rows = static_cast<int>(std::ceil(memo_->viewport()->height() / row));
        return blockNumber <= top + rows + 1;
    }

    void Insert(QTextDocument* doc, const QStringList& lines) {
        if (lines.isEmpty()) return;
        const int separators = Separators();
        bool holdsNone = memo_->property(kHoldsNoLines).toBool() && doc->isEmpty();
        // Appending is not an edit of the user's: keep it off the undo stack,
        // which would otherwise grow with every line for the life of the process.
        const bool undo = doc->isUndoRedoEnabled();
        doc->setUndoRedoEnabled(false);
        QTextCursor cursor(doc);
        cursor.movePosition(QTextCursor::End);
        int inLast = holdsNone ? 0 : LinesIn(doc->lastBlock());
        // Rows of text narrower than this are never wrapped.
        const qreal room = memo_->viewport()->width() - 2 * doc->documentMargin() - 4;
        Widths widths(doc->defaultFont());
        bool lastFits =
            inLast > 0 && widths.Fits(doc->lastBlock().text().section(kLineBreak, -1), room);
        int added = 0;
        inserting_ = true;
        cursor.beginEditBlock();
        for (const QString& line : lines) {
            if (holdsNone) {
                holdsNone = false;
                inLast = 1;
                cursor.insertText(line);
            } else if (inLast < kLinesPerBlock && lastFits && widths.Fits(line, room)) {
                ++inLast;
                ++added;
                cursor.insertText(kLineBreak + line);
            } else {
                inLast = 1;
                cursor.insertBlock();
                cursor.insertText(line);
            }
            lastFits = widths.Fits(line, room);
        }
        cursor.endEditBlock();
        inserting_ = false;
        separators_ = separators + added;
        memo_->setProperty(kHoldsNoLines, false);
        doc->setUndoRedoEnabled(undo);
    }

    QPlainTextEdit* memo_;
    QStringList lines_;                // appended, not yet in the document
    bool open_ = false;                // a Close is posted
    QPointer<QTextDocument> counted_;  // the document whose separators are counted
    int separators_ = -1;              // -1: to be counted
    bool inserting_ = false;
};

}  // namespace

void SetMemoLines(QPlainTextEdit* memo, const QStringList& lines) {
    if (PendingLines* pending = PendingLines::Find(memo)) pending->Close();
    memo->setPlainText(lines.join(QLatin1Char('\n')));
    memo->setProperty(kHoldsNoLines, lines.isEmpty());
    SetUpMemoView(memo);
    AttachMemoMenu(memo);
}

void AppendLine(QPlainTextEdit* memo, const QString& text) { PendingLines::Of(memo)->Add(text); }

void AppendLine(QPlainTextEdit* memo, const std::string& text) {
    AppendLine(memo, QString::fromStdString(text));
}

LineSink LinesInto(QPlainTextEdit* memo) {
    return [memo](const std::string& line) { AppendLine(memo, line); };
}

namespace {

// The memo with the lines appended to it in its document.
PendingLines* Settled(const QPlainTextEdit* memo) {
    PendingLines* pending = PendingLines::Of(const_cast<QPlainTextEdit*>(memo));
    pending->Close();
    return pending;
}

}  // namespace

QStringList MemoLines(const QPlainTextEdit* memo) {
    Settled(memo);
    if (HoldsNoLines(memo)) return {};
    QStringList lines;
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next())
        lines << b.text().split(kLineBreak);
    return lines;
}

int MemoLineCount(const QPlainTextEdit* memo) {
    PendingLines* pending = Settled(memo);
    return HoldsNoLines(memo) ? 0 : memo->document()->blockCount() + pending->Separators();
}

QStringList MemoLinesFrom(const QPlainTextEdit* memo, int first) {
    const int wanted = MemoLineCount(memo) - first;
    QStringList lines;
    for (QTextBlock b = memo->document()->lastBlock(); b.isValid() && lines.size() < wanted;
         b = b.previous())
        lines = b.text().split(kLineBreak) + lines;
    return lines.mid(std::max<qsizetype>(0, lines.size() - std::max(wanted, 0)));
}

}  // namespace olv
