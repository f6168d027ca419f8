#include "memo/MemoView.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <vector>

namespace olv {
namespace {

constexpr const char* kNewestLineName = "olvestraNewestLine";

// Keeps a memo at its last line while it follows its lines: from the start,
// and again whenever a line is added at the end; no longer once the view
// leaves the last line by any other cause (the user scrolling up). Moving
// the view is left to the next turn of the event loop, when the memo's layout
// has heard of the new lines and set its scroll range.
class NewestLine : public QObject {
public:
    explicit NewestLine(QPlainTextEdit* memo) : QObject(memo), memo_(memo) {
        setObjectName(QString::fromLatin1(kNewestLineName));
        QScrollBar* bar = memo->verticalScrollBar();
        connect(memo->document(), &QTextDocument::contentsChange, this,
                [this](int position, int, int added) { Changed(position, added); });
        connect(bar, &QScrollBar::rangeChanged, this, [this] {
            if (following_) Queue();
        });
        connect(bar, &QScrollBar::valueChanged, this, [this] { Scrolled(); });
        // Scrolling that follows the caret moves the scroll bar without its signal.
        connect(memo, &QPlainTextEdit::updateRequest, this, [this](const QRect&, int dy) {
            if (dy != 0) Scrolled();
        });
        Queue();
    }

private:
    // A change that reaches the end of the document adds lines below the
    // others (an edit inside the text leaves the view where it is).
    void Changed(int position, int added) {
        const QTextDocument* doc = memo_->document();
        if (position + added < doc->characterCount() - 1) return;
        following_ = true;
        Queue();
    }

    void Scrolled() {
        if (settling_) return;
        const QScrollBar* bar = memo_->verticalScrollBar();
        following_ = bar->value() >= bar->maximum();
    }

    void Queue() {
        if (queued_) return;
        queued_ = true;
        QMetaObject::invokeMethod(
            this, [this] { Settle(); }, Qt::QueuedConnection);
    }

    void Settle() {
        queued_ = false;
        if (!following_) return;
        QScrollBar* bar = memo_->verticalScrollBar();
        settling_ = true;
        bar->setValue(bar->maximum());
        settling_ = false;
    }

    QPlainTextEdit* memo_;
    bool following_ = true;
    bool queued_ = false;
    bool settling_ = false;
};

// Memos that scroll as one. A memo brought to its last row brings the others
// to theirs, so that each shows its last line even where one of them has
// fewer rows in view (a horizontal scroll bar takes a row's room).
class ScrollGroup : public QObject {
public:
    ScrollGroup(QObject* owner, const QList<QPlainTextEdit*>& memos) : QObject(owner) {
        for (QPlainTextEdit* memo : memos) memos_.emplace_back(memo);
        for (QPlainTextEdit* memo : memos) {
            QScrollBar* bar = memo->verticalScrollBar();
            connect(bar, &QScrollBar::valueChanged, this,
                    [this, bar](int value) { Follow(bar, value); });
            // Scrolling that follows the caret moves the scroll bar without its signal.
            connect(memo, &QPlainTextEdit::updateRequest, this, [this, bar](const QRect&, int dy) {
                if (dy != 0) Follow(bar, bar->value());
            });
        }
    }

private:
    void Follow(const QScrollBar* source, int value) {
        if (moving_) return;
        moving_ = true;
        const bool atEnd = value >= source->maximum() && value > 0;
        for (const QPointer<QPlainTextEdit>& memo : memos_) {
            if (!memo) continue;
            QScrollBar* bar = memo->verticalScrollBar();
            if (bar != source) bar->setValue(atEnd ? bar->maximum() : value);
        }
        moving_ = false;
    }

    std::vector<QPointer<QPlainTextEdit>> memos_;
    bool moving_ = false;
};

// Narrows a memo's face until its widest line fits (see OneRowPerLine).
class WidestLine : public QObject {
public:
    explicit WidestLine(QPlainTextEdit* memo) : QObject(memo), memo_(memo) {
        connect(memo->document(), &QTextDocument::contentsChange, this,
                [this](int position, int, int) {
                    const int block = memo_->document()->findBlock(position).blockNumber();
                    firstNew_ = firstNew_ < 0 ? block : std::min(firstNew_, block);
                    Queue();
                });
        viewport_ = memo->viewport();
        viewport_->installEventFilter(this);
        firstNew_ = 0;
        Queue();
    }

protected:
    // Compared with the viewport as it was set up: while the memo is being
    // destroyed its viewport still sends events, and the memo is no longer one.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == viewport_ && event->type() == QEvent::Resize) Fit();
        return false;
    }

private:
    void Queue() {
        if (queued_) return;
        queued_ = true;
        QMetaObject::invokeMethod(
            this, [this] { Measure(); }, Qt::QueuedConnection);
    }

    QFont WindowFace() const {
        QFont face = memo_->font();
        face.setStretch(QFont::AnyStretch);
        return face;
    }

    // The widths of the lines added since the last turn, at the window font.
    void Measure() {
        queued_ = false;
        if (firstNew_ < 0) return;
        const QFontMetricsF metrics(WindowFace());
        // A block may hold several lines, parted by line separators.
        for (QTextBlock b = memo_->document()->findBlockByNumber(firstNew_); b.isValid();
             b = b.next()) {
            for (const QString& line : b.text().split(QChar::LineSeparator)) {
                const qreal width = metrics.horizontalAdvance(line);
                if (width > widest_) widest_ = width, widestText_ = line;
            }
        }
        firstNew_ = -1;
        Fit();
    }

    void Fit() {
        // A few pixels of slack: the scroll range the memo sets from its rows
        // can come out a pixel or two wider than the rows measure.
        const qreal room = memo_->viewport()->width() - 2 * memo_->document()->documentMargin() - 4;
        // The widest step at which the widest line fits, measured, not
        // reckoned: narrowed glyph advances round.
        QFont face = WindowFace();
        for (int stretch = 100 - kMemoStretchStep;
             widest_ > room && room > 0 && stretch >= kNarrowestMemoStretch &&
             QFontMetricsF(face).horizontalAdvance(widestText_) > room;
             stretch -= kMemoStretchStep)
            face.setStretch(stretch);
        if (face.stretch() == memo_->font().stretch()) return;
        memo_->setFont(face);
        // The layout keeps the widest row it has laid out, and with it the
        // horizontal scroll range; a change of wrap mode lays the memo out
        // anew, which forgets the rows as wide as the wider face made them.
        memo_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    }

    QPlainTextEdit* memo_;
    QObject* viewport_ = nullptr;
    qreal widest_ = 0;  // at the window font
    QString widestText_;
    int firstNew_ = -1;
    bool queued_ = false;
};

}  // namespace

void SetUpMemoView(QPlainTextEdit* memo) {
    memo->setWordWrapMode(QTextOption::WordWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (!memo->findChild<QObject*>(QString::fromLatin1(kNewestLineName),
                                   Qt::FindDirectChildrenOnly))
        new NewestLine(memo);
}

void OneRowPerLine(QPlainTextEdit* memo) {
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    new WidestLine(memo);
}

void ScrollTogether(const QList<QPlainTextEdit*>& memos) {
    if (memos.size() < 2) return;
    new ScrollGroup(memos.front(), memos);
}

}  // namespace olv
