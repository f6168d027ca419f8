#include "memo/MemoView.h"

#include <QPointer>
#include <QScrollBar>

#include <vector>

#include "memo/Memo.h"

namespace olv {
namespace {

// Memos that scroll as one; a child of the first of them.
class ScrollGroup : public QObject {
public:
    ScrollGroup(QObject* owner, const QList<Memo*>& memos) : QObject(owner) {
        for (Memo* memo : memos) memos_.emplace_back(memo);
        for (Memo* memo : memos) {
            QScrollBar* bar = memo->verticalScrollBar();
            connect(bar, &QScrollBar::valueChanged, this,
                    [this, bar](int value) { Follow(bar, value); });
            // Scrolling that follows the caret moves the scroll bar without its signal.
            connect(memo, &QPlainTextEdit::updateRequest, this, [this, bar](const QRect&, int dy) {
                if (dy != 0) Follow(bar, bar->value());
            });
            connect(memo->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
                    [this] { MatchScrollBars(); });
        }
        MatchScrollBars();
    }

private:
    void Follow(const QScrollBar* source, int value) {
        if (moving_) return;
        moving_ = true;
        for (const QPointer<Memo>& memo : memos_) {
            if (!memo) continue;
            QScrollBar* bar = memo->verticalScrollBar();
            if (bar != source) bar->setValue(value);
        }
        moving_ = false;
    }

    // A horizontal scroll bar on every memo while one of them has rows wider
    // than its view.
    void MatchScrollBars() {
        bool wide = false;
        for (const QPointer<Memo>& memo : memos_)
            if (memo && memo->horizontalScrollBar()->maximum() > 0) wide = true;
        const Qt::ScrollBarPolicy policy = wide ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
        for (const QPointer<Memo>& memo : memos_)
            if (memo && memo->horizontalScrollBarPolicy() != policy)
                memo->setHorizontalScrollBarPolicy(policy);
    }

    std::vector<QPointer<Memo>> memos_;
    bool moving_ = false;
};

}  // namespace

void ScrollTogether(const QList<Memo*>& memos) {
    if (memos.size() < 2) return;
    new ScrollGroup(memos.front(), memos);
}

}  // namespace olv
