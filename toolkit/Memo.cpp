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
#include <cmath>

namespace olv {
namespace {

// A QTextDocument always has one block, so an empty memo and a memo holding
// one empty line look alike; this property marks the memo that holds none.
constexpr const char* kHoldsNoLines = "olvestraHoldsNoLines";

bool HoldsNoLines(const QPlainTextEdit* memo) {
    return memo->property(kHoldsNoLines).toBool() && memo->document()->isEmpty();
}

// The first block a memo shows, read through a pointer to the protected member.
struct FirstShown : QPlainTextEdit {
    static QTextBlock Of(const QPlainTextEdit* memo) {
        return (memo->*&FirstShown::firstVisibleBlock)();
    }
};

const QEvent::Type kLinesAppended = static_cast<QEvent::Type>(QEvent::registerEventType());

// Lines appended to a memo enter its document at once, but its layout hears
// of them together, at the next turn of the event loop or before anything
// else happens to the memo. Told of each line as it comes, QPlainTextEdit
// lays out the new line and its predecessor, lays out the last line once
// more, and walks up its last screenful to set the scroll range: all for
// lines that are mostly out of view. Told once, it sets the range once.
//
// A line's height in rows is known only once it is laid out; a line never
// laid out counts as one row. Where the scroll bar shows, every new line is
// laid out, so its range is exact as before. Where it is hidden, the lines
// out of view are laid out when the user first turns to the memo (wheel,
// keys, mouse), before the range is used.
class PendingLines : public QObject {
public:
    static PendingLines* Of(QPlainTextEdit* memo) {
        PendingLines*& pending = Registry()[memo];
        if (!pending) pending = new PendingLines(memo);
        return pending;
    }

    static PendingLines* Find(const QPlainTextEdit* memo) { return Registry().value(memo); }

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

    // The layout hears of every line appended since Open.
    void Close() {
        if (!open_) return;
        open_ = false;
        if (!document_ || !layout_ || document_ != memo_->document()) return;
        if (memo_->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff &&
            memo_->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) {
            if (uncounted_ < 0 || firstChanged_ < uncounted_) uncounted_ = firstChanged_;
        } else {
            LayOutFrom(firstChanged_);
        }
        const bool inView = MayBeInView(firstChanged_);
        layout_->blockSignals(wereBlocked_);
        emit layout_->documentSizeChanged(layout_->documentSize());
        if (inView) memo_->viewport()->update();
    }

    // Every line the memo holds counted in rows, before the user scrolls.
    void CountRows() {
        if (uncounted_ < 0 || open_) return;
        QTextDocument* document = memo_->document();
        layout_ = qobject_cast<QPlainTextDocumentLayout*>(document->documentLayout());
        const int from = uncounted_;
        uncounted_ = -1;
        if (!layout_) return;
        document_ = document;
        const bool blocked = layout_->blockSignals(true);
        LayOutFrom(from);
        layout_->blockSignals(blocked);
        emit layout_->documentSizeChanged(layout_->documentSize());
    }

    // The document is given new lines as a whole.
    void Forget() {
        Close();
        uncounted_ = -1;
    }

protected:
    bool event(QEvent* event) override {
        if (event->type() != kLinesAppended) return QObject::event(event);
        Close();
        return true;
    }

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::DynamicPropertyChange:
            case QEvent::ChildAdded:
            case QEvent::ChildPolished:
            case QEvent::ChildRemoved:
            case QEvent::Timer:
            case QEvent::MetaCall:
            case QEvent::DeferredDelete:
                return false;
            case QEvent::Wheel:
            case QEvent::KeyPress:
            case QEvent::ShortcutOverride:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::FocusIn:
            case QEvent::InputMethod:
            case QEvent::ContextMenu:
            case QEvent::DragEnter:
                Close();
                CountRows();
                return false;
            default:
                Close();
                return false;
        }
    }

private:
    explicit PendingLines(QPlainTextEdit* memo) : QObject(memo), memo_(memo) {
        memo->installEventFilter(this);
        memo->viewport()->installEventFilter(this);
    }

    static QHash<const QPlainTextEdit*, PendingLines*>& Registry() {
        static QHash<const QPlainTextEdit*, PendingLines*> registry;
        return registry;
    }

    void LayOutFrom(int blockNumber) {
        for (QTextBlock b = document_->findBlockByNumber(blockNumber); b.isValid(); b = b.next())
            layout_->ensureBlockLayout(b);
    }

    // Whether the block, or one below it, can be on screen: each block takes
    // at least one row of the font's height below the first one shown.
    bool MayBeInView(int blockNumber) const {
        const int top = FirstShown::Of(memo_).blockNumber();
        const qreal row = std::max<qreal>(1, std::floor(QFontMetricsF(document_->defaultFont()).height()));
        const int rows = static_cast<int>(std::ceil(memo_->viewport()->height() / row));
        return blockNumber <= top + rows + 1;
    }

    QPlainTextEdit* memo_;
    QPointer<QTextDocument> document_;
    QPointer<QPlainTextDocumentLayout> layout_;
    bool open_ = false;
    bool wereBlocked_ = false;
    int firstChanged_ = 0;
    int uncounted_ = -1;  // the first block that may not be counted in rows; -1: none
};

}  // namespace

void SetMemoLines(QPlainTextEdit* memo, const QStringList& lines) {
    if (PendingLines* pending = PendingLines::Find(memo)) pending->Forget();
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

}  // namespace olv
