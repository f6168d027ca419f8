#include "memo/Memo.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPen>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "desktop/Confirmation.h"
#include "desktop/FaceNarrowing.h"
#include "desktop/GuardedHandler.h"

namespace olv {
namespace {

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

// Whether the block, or one below it, can be on screen: each block takes at
// least one row of the font's height below the first one shown.
bool MayBeInView(const QPlainTextEdit* memo, int blockNumber) {
    // The block under the viewport's top left corner is the first one shown.
    const int top = memo->cursorForPosition(QPoint(0, 0)).blockNumber();
    const QFont font = memo->document()->defaultFont();
    const qreal row = std::max<qreal>(1, std::floor(QFontMetricsF(font).height()));
    const int rows = static_cast<int>(std::ceil(memo->viewport()->height() / row));
    return blockNumber <= top + rows + 1;
}

// What "Копировать всё" does. Read through the memo, so that lines appended
// in this turn of the event loop are copied too.
void CopyAll(Memo* memo) {
    QGuiApplication::clipboard()->setText(memo->Lines().join(QLatin1Char('\n')));
    ShowConfirmation(memo, QStringLiteral("Скопировано в буфер обмена"));
}

}  // namespace

// Lines appended to a memo enter its document together, at the next turn of
// the event loop (before anything is painted), or when the memo's lines are
// read. Told of each line as it comes, QPlainTextEdit lays out the new line
// (and the whole block it joins), lays out its predecessor twice more, and
// walks up its last screenful to set the scroll range, once per line. Told
// once, it lays out each changed block once and sets the range once, to the
// same values. The posted close goes to the memo, so it goes with it.
class Memo::PendingLines {
public:
    explicit PendingLines(Memo* memo) : memo_(memo) {}

    void Add(const QString& line) {
        if (!open_) {
            open_ = true;
            QCoreApplication::postEvent(memo_, new QEvent(kLinesAppended), Qt::HighEventPriority);
        }
        lines_.append(line);
    }

    // Every line appended since the last Close enters the document, below
    // every line it holds, in one edit, as the memo's newest block; then each
    // changed block is laid out, so that every line's height in rows, and
    // with them the scroll range, are what appending line by line made them.
    void Close() {
        if (!open_) return;
        open_ = false;
        const QStringList lines = std::exchange(lines_, {});
        QTextDocument* doc = memo_->document();
        const int first = memo_->holdsNoLines_ ? 0 : doc->blockCount() + Separators();
        memo_->blockStarts_.append(first);
        memo_->newestBlock_ = first;
        memo_->following_ = true;
        memo_->QueueSettle();
        auto* layout = qobject_cast<QPlainTextDocumentLayout*>(doc->documentLayout());
        const bool wereBlocked = layout && layout->blockSignals(true);
        const int firstChanged = doc->blockCount() - 1;
        Insert(doc, lines);
        if (!layout) return;
        for (QTextBlock b = doc->findBlockByNumber(firstChanged); b.isValid(); b = b.next())
            layout->ensureBlockLayout(b);
        const bool inView = MayBeInView(memo_, firstChanged);
        layout->blockSignals(wereBlocked);
        emit layout->documentSizeChanged(layout->documentSize());
        if (inView) memo_->viewport()->update();
    }

    // The line separators in the document: counted as the memo inserts
    // them, counted again after any other change.
    int Separators() {
        if (separators_ < 0) {
            separators_ = 0;
            for (QTextBlock b = memo_->document()->begin(); b.isValid(); b = b.next())
                separators_ += LinesIn(b) - 1;
        }
        return separators_;
    }

    void DocumentChanged() {
        if (!inserting_) separators_ = -1;
    }
    bool Inserting() const { return inserting_; }

private:
    void Insert(QTextDocument* doc, const QStringList& lines) {
        if (lines.isEmpty()) return;
        const int separators = Separators();
        bool holdsNone = memo_->holdsNoLines_ && doc->isEmpty();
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
        memo_->holdsNoLines_ = false;
        doc->setUndoRedoEnabled(undo);
    }

    Memo* memo_;
    QStringList lines_;    // appended, not yet in the document
    bool open_ = false;    // a Close is posted
    int separators_ = -1;  // -1: to be counted
    bool inserting_ = false;
};

Memo::Memo(QWidget* parent)
    : QPlainTextEdit(parent), pending_(std::make_unique<PendingLines>(this)) {
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        RunGuarded([&] {
            const std::unique_ptr<QMenu> menu(ContextMenu(pos));
            menu->exec(viewport()->mapToGlobal(pos));
        });
    });
    connect(document(), &QTextDocument::contentsChange, this, &Memo::Changed);
    SetEditing();
    QScrollBar* bar = verticalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, this, [this] {
        if (following_) QueueSettle();
    });
    connect(bar, &QScrollBar::valueChanged, this, [this] { Scrolled(); });
    // Scrolling that follows the caret moves the scroll bar without its signal.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect&, int dy) {
        if (dy != 0) Scrolled();
    });
}

Memo::~Memo() = default;

void Memo::SetLines(const QStringList& lines) {
    pending_->Close();
    setPlainText(lines.join(QLatin1Char('\n')));
    holdsNoLines_ = lines.isEmpty();
    blockStarts_.clear();
    // What the .ui may set otherwise.
    setWordWrapMode(QTextOption::WordWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setTabChangesFocus(true);
    SetEditing();
}

void Memo::LetUserWrite() {
    userWrites_ = true;
    SetEditing();
}

void Memo::SetEditing() {
    setReadOnly(!userWrites_);
    // Read-only, Qt selects with the mouse alone; the keyboard moves the
    // caret and the selection as well.
    if (!userWrites_)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void Memo::Append(const QString& line) { pending_->Add(line); }

void Memo::Append(const std::string& line) { Append(QString::fromStdString(line)); }

QStringList Memo::Lines() const {
    pending_->Close();
    if (holdsNoLines_ && document()->isEmpty()) return {};
    QStringList lines;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        lines << b.text().split(kLineBreak);
    return lines;
}

int Memo::LineCount() const {
    pending_->Close();
    if (holdsNoLines_ && document()->isEmpty()) return 0;
    return document()->blockCount() + pending_->Separators();
}

QStringList Memo::LinesFrom(int first) const {
    const int wanted = LineCount() - first;
    QStringList lines;
    for (QTextBlock b = document()->lastBlock(); b.isValid() && lines.size() < wanted;
         b = b.previous())
        lines = b.text().split(kLineBreak) + lines;
    return lines.mid(std::max<qsizetype>(0, lines.size() - std::max(wanted, 0)));
}

QList<int> Memo::BlockStarts() const {
    pending_->Close();
    return blockStarts_;
}

void Memo::AddMenuAction(const QString& text, const QString& name, std::function<void()> handler) {
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this,
            [handler = std::move(handler)] { RunGuarded(handler); });
    ownEntries_.append(action);
}

QMenu* Memo::ContextMenu(const QPoint& pos) {
    QMenu* menu = createStandardContextMenu(pos);
    menu->setObjectName(QStringLiteral("MemoMenu"));
    menu->addSeparator();
    QAction* all = menu->addAction(QStringLiteral("Копировать всё"));
    all->setObjectName(QStringLiteral("CopyAll"));
    all->setEnabled(LineCount() > 0);
    connect(all, &QAction::triggered, this, [this] { CopyAll(this); });
    for (QAction* own : ownEntries_)
        if (own) menu->addAction(own);
    return menu;
}

bool Memo::event(QEvent* event) {
    if (event->type() == kLinesAppended) {
        pending_->Close();
        return true;
    }
    if (event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        // QPlainTextEdit brings the caret into view before it opens the
        // menu; the memo opens it where the user looks instead: at the caret
        // where it is in view, else in the middle of what is shown.
        const QRect visible = viewport()->rect();
        const QPoint caret = cursorRect().center();
        const QPoint at = visible.contains(caret) ? caret : visible.center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, viewport()->mapToGlobal(at),
                               static_cast<QContextMenuEvent*>(event)->modifiers());
        menu.setAccepted(event->isAccepted());
        const bool handled = QAbstractScrollArea::event(&menu);
        event->setAccepted(menu.isAccepted());
        return handled;
    }
    return QPlainTextEdit::event(event);
}

void Memo::paintEvent(QPaintEvent* event) {
    QPlainTextEdit::paintEvent(event);
    if (!hasFocus()) return;
    // A read-only memo shows no caret: the frame shows where the keyboard
    // is, on screen only, as the charts draw theirs.
    QPainter painter(viewport());
    painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(viewport()->rect()).adjusted(1, 1, -1, -1));
}

void Memo::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    viewport()->update();
}

// Scrolling moves the viewport's pixels, the frame's with them: drawn anew.
void Memo::scrollContentsBy(int dx, int dy) {
    QPlainTextEdit::scrollContentsBy(dx, dy);
    if (hasFocus()) viewport()->update();
}

void Memo::focusInEvent(QFocusEvent* event) {
    const int view = verticalScrollBar()->value();
    QPlainTextEdit::focusInEvent(event);
    viewport()->update();
    // Whatever the edit does on focus (showing the caret) leaves the view.
    if (following_)
        QueueSettle();
    else if (verticalScrollBar()->value() != view)
        verticalScrollBar()->setValue(view);
}

void Memo::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        // With Ctrl as well: QWidget moves the focus on a bare Tab only.
        QWidget::focusNextPrevChild(key == Qt::Key_Tab &&
                                    !(event->modifiers() & Qt::ShiftModifier));
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

bool Memo::canInsertFromMimeData(const QMimeData* source) const {
    return source != nullptr && !source->formats().isEmpty() &&
           QPlainTextEdit::canInsertFromMimeData(source);
}

void Memo::insertFromMimeData(const QMimeData* source) {
    if (source == nullptr || source->formats().isEmpty()) return;
    QPlainTextEdit::insertFromMimeData(source);
}

void Memo::Changed(int position, int, int added) {
    pending_->DocumentChanged();
    if (oneRowPerLine_) {
        const int block = document()->findBlock(position).blockNumber();
        firstUnmeasured_ = firstUnmeasured_ < 0 ? block : std::min(firstUnmeasured_, block);
        QueueMeasure();
    }
    // A change of the user's that reaches the end of the document adds lines
    // below the others (an edit inside the text leaves the view where it is).
    if (pending_->Inserting() || position + added < document()->characterCount() - 1) return;
    newestBlock_ = -1;
    following_ = true;
    QueueSettle();
}

// The view stays on the newest block while it follows it: it no longer does
// once the view leaves it by any other cause (the user scrolling). Moving
// the view is left to the next turn of the event loop, when the memo's
// layout has heard of the new lines and set its scroll range.
void Memo::Scrolled() {
    if (settling_) return;
    following_ = verticalScrollBar()->value() == NewestBlockValue();
}

void Memo::QueueSettle() {
    if (settleQueued_) return;
    settleQueued_ = true;
    QMetaObject::invokeMethod(
        this, [this] { Settle(); }, Qt::QueuedConnection);
}

void Memo::Settle() {
    settleQueued_ = false;
    if (!following_) return;
    settling_ = true;
    verticalScrollBar()->setValue(NewestBlockValue());
    settling_ = false;
}

// The scroll value that shows the newest block: its first row at the top, or
// the last rows where the whole block fits below that.
int Memo::NewestBlockValue() const {
    const int last = verticalScrollBar()->maximum();
    return newestBlock_ < 0 ? last : std::min(RowOfLine(newestBlock_), last);
}

// The row a line starts on, counted as the vertical scroll bar counts them.
int Memo::RowOfLine(int line) const {
    const QTextDocument* doc = document();
    int start = holdsNoLines_ && doc->isEmpty() ? 0 : doc->blockCount() + pending_->Separators();
    if (line >= start) return INT_MAX;
    for (QTextBlock b = doc->lastBlock(); b.isValid(); b = b.previous()) {
        const QString text = b.text();
        start -= static_cast<int>(text.count(kLineBreak)) + 1;
        if (start > line) continue;
        qsizetype position = 0;
        for (int k = start; k < line; ++k) position = text.indexOf(kLineBreak, position) + 1;
        const QTextLayout* layout = b.layout();
        const int inBlock =
            layout && layout->lineCount() > 0
                ? layout->lineForTextPosition(static_cast<int>(position)).lineNumber()
                : 0;
        return b.firstLineNumber() + std::max(inBlock, 0);
    }
    return 0;
}

void Memo::KeepOneRowPerLine() {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    oneRowPerLine_ = true;
    firstUnmeasured_ = 0;
    QueueMeasure();
}

bool Memo::viewportEvent(QEvent* event) {
    if (oneRowPerLine_ && event->type() == QEvent::Resize) Fit();
    return QPlainTextEdit::viewportEvent(event);
}

void Memo::QueueMeasure() {
    if (measureQueued_) return;
    measureQueued_ = true;
    QMetaObject::invokeMethod(
        this, [this] { Measure(); }, Qt::QueuedConnection);
}

// The widths of the lines added since the last turn, at the window font.
// While the memo shows that font, a block laid out already holds them: one
// row a line, each row as wide as its line measures.
void Memo::Measure() {
    measureQueued_ = false;
    if (firstUnmeasured_ < 0) return;
    const QFont windowFace = FaceAtStretch(font(), 100);
    const QFontMetricsF metrics(windowFace);
    const bool atWindowFace = font() == windowFace && document()->defaultFont() == windowFace &&
                              lineWrapMode() == QPlainTextEdit::NoWrap;
    for (QTextBlock b = document()->findBlockByNumber(firstUnmeasured_); b.isValid();
         b = b.next()) {
        const QStringList lines = b.text().split(kLineBreak);
        const QTextLayout* layout = b.layout();
        const bool laidOut = atWindowFace && layout && layout->lineCount() == lines.size();
        for (int k = 0; k < lines.size(); ++k) {
            const qreal width = laidOut ? layout->lineAt(k).horizontalAdvance()
                                        : metrics.horizontalAdvance(lines[k]);
            if (width > widest_) widest_ = width, widestText_ = lines[k];
        }
    }
    firstUnmeasured_ = -1;
    Fit();
}

// The widest step at which the widest line fits.
void Memo::Fit() {
    // A few pixels of slack: the scroll range the memo sets from its rows
    // can come out a pixel or two wider than the rows measure.
    const qreal room = viewport()->width() - 2 * document()->documentMargin() - 4;
    const QFont windowFace = FaceAtStretch(font(), 100);
    const int stretch = widest_ > room && room > 0
                            ? FittingStretch(windowFace, widestText_, room,
                                             {100, kMemoStretchStep, kNarrowestMemoStretch})
                            : 100;
    const QFont face = FaceAtStretch(windowFace, stretch);
    if (face.stretch() == font().stretch()) return;
    // The view stays where it is: a change of wrap mode also brings the
    // caret into view.
    QScrollBar* bar = verticalScrollBar();
    const int value = bar->value();
    settling_ = true;
    setFont(face);
    // The layout keeps the widest row it has laid out, and with it the
    // horizontal scroll range; a change of wrap mode lays the memo out
    // anew, which forgets the rows as wide as the wider face made them.
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    bar->setValue(value);
    settling_ = false;
}

void PrepareMemoFaces(const QFont& windowFace) {
    // At every face a value column may narrow to: digits, signs, the letters
    // of the formulas and of the lines named in Russian. At the window face
    // only: the whole Russian alphabet, which the conclusions are written in.
    static const QString values = QStringLiteral(
        "0123456789 ()*+-./=,:;%abcdeghilmnoprstuvxyABCDEFLMOPRSTUVXY"
        "Набвгдеийклмнопрстуфхцчшыья");
    static const QString words =
        QStringLiteral("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя");
    for (int stretch = 100; stretch >= kNarrowestMemoStretch; stretch -= kMemoStretchStep) {
        const QFont face = FaceAtStretch(windowFace, stretch);
        const QString sample = stretch == 100 ? values + words : values;
        const QFontMetrics metrics(face);
        // The shapes drawn stay cached with the face, for any painter.
        QImage image(metrics.horizontalAdvance(sample) + 2, metrics.height(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(face);
        // A glyph's shape is kept for each quarter-pixel offset it is drawn at.
        for (int quarter = 0; quarter < 4; ++quarter)
            painter.drawText(QPointF(quarter * 0.25, metrics.ascent()), sample);
    }
}

LineSink LinesInto(Memo* memo) {
    return [memo](const std::string& line) { memo->Append(line); };
}

QStringList MemoLines(const QPlainTextEdit* edit) {
    if (const auto* memo = qobject_cast<const Memo*>(edit)) return memo->Lines();
    return edit->toPlainText().split(QLatin1Char('\n'));
}

int MemoLineCount(const QPlainTextEdit* edit) {
    if (const auto* memo = qobject_cast<const Memo*>(edit)) return memo->LineCount();
    return edit->document()->blockCount();
}

QStringList MemoLinesFrom(const QPlainTextEdit* edit, int first) {
    if (const auto* memo = qobject_cast<const Memo*>(edit)) return memo->LinesFrom(first);
    return MemoLines(edit).mid(first);
}

}  // namespace olv
