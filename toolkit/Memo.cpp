#include "toolkit/Memo.h"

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

namespace olv {
namespace {

// A QTextDocument always has one block, so an empty memo and a memo holding
// one empty line look alike; this property marks the memo that holds none.
constexpr const char* kHoldsNoLines = "olvestraHoldsNoLines";

bool HoldsNoLines(const QPlainTextEdit* memo) {
    return memo->property(kHoldsNoLines).toBool() && memo->document()->isEmpty();
}

const QEvent::Type kLinesAppended = static_cast<QEvent::Type>(QEvent::registerEventType());

// Lines appended to a memo enter its document at once; its layout hears of
// them together, at the next turn of the event loop (before anything is
// painted). Told of each line as it comes, QPlainTextEdit lays out the new
// line, lays out its predecessor twice more, and walks up its last
// screenful to set the scroll range, once per line. Told once, it lays out
// each new line once and sets the range once, to the same values.
//
// The helper is a child of its memo: it goes with it, and so does a pending
// close, which Qt drops for a destroyed receiver. It never reads the memo
// but from that posted event or from a call on the memo.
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

    // Before a line is appended.
    void Open() {
        if (open_) return;
        document_ = memo_->document();
        layout_ = qobject_cast<QPlainTextDocumentLayout*>(document_->documentLayout());
        if (!layout_) return;
        open_ = true;
        firstChanged_ = document_->blockCount() - 1;  // the last block gets a successor
        wereBlocked_ = layout_->blockSignals(true);
        QCoreApplication::postEvent(this, new QEvent(kLinesAppended), Qt::HighEventPriority);
    }

    // The layout hears of every line appended since Open: each new line is
    // laid out, so that every line's height in rows, and with them the
    // scroll range, are what appending line by line made them.
    void Close() {
        if (!open_) return;
        open_ = false;
        if (!layout_) return;
        if (document_ == memo_->document()) {
            for (QTextBlock b = document_->findBlockByNumber(firstChanged_); b.isValid(); b = b.next())
                layout_->ensureBlockLayout(b);
        }
        const bool inView = MayBeInView(firstChanged_);
        layout_->blockSignals(wereBlocked_);
        emit layout_->documentSizeChanged(layout_->documentSize());
        if (inView) memo_->viewport()->update();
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
        const QFont font = document_ ? document_->defaultFont() : memo_->font();
        const qreal row = std::max<qreal>(1, std::floor(QFontMetricsF(font).height()));
        const int rows = static_cast<int>(std::ceil(memo_->viewport()->height() / row));
        return blockNumber <= top + rows + 1;
    }

    QPlainTextEdit* memo_;
    QPointer<QTextDocument> document_;
    QPointer<QPlainTextDocumentLayout> layout_;
    bool open_ = false;
    bool wereBlocked_ = false;
    int firstChanged_ = 0;
};

}  // namespace

void SetMemoLines(QPlainTextEdit* memo, const QStringList& lines) {
    if (PendingLines* pending = PendingLines::Find(memo)) pending->Close();
    memo->setPlainText(lines.join(QLatin1Char('\n')));
    memo->setProperty(kHoldsNoLines, lines.isEmpty());
}

void AppendLine(QPlainTextEdit* memo, const QString& text) {
    QTextDocument* doc = memo->document();
    const bool marked = memo->property(kHoldsNoLines).toBool();
    const bool holdsNone = marked && doc->isEmpty();
    PendingLines::Of(memo)->Open();
    // Appending is not an edit of the user's: keep it off the undo stack,
    // which would otherwise grow with every line for the life of the process.
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    if (!holdsNone) cursor.insertBlock();
    cursor.insertText(text);
    cursor.endEditBlock();
    if (marked) memo->setProperty(kHoldsNoLines, false);
    doc->setUndoRedoEnabled(undo);
}

void AppendLine(QPlainTextEdit* memo, const std::string& text) {
    AppendLine(memo, QString::fromStdString(text));
}

LineSink LinesInto(QPlainTextEdit* memo) {
    return [memo](const std::string& line) { AppendLine(memo, line); };
}

QStringList MemoLines(const QPlainTextEdit* memo) {
    if (HoldsNoLines(memo)) return {};
    QStringList lines;
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next()) lines << b.text();
    return lines;
}

int MemoLineCount(const QPlainTextEdit* memo) {
    return HoldsNoLines(memo) ? 0 : memo->document()->blockCount();
}

}  // namespace olv
