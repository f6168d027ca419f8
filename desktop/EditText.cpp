#include "desktop/EditText.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QString>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>

#include "desktop/FaceNarrowing.h"

namespace olv {
namespace {

// QLineEdit keeps this many pixels free on either side of its text.
constexpr int kTextSideMargin = 2;

// The width of the edit's text area: the room its text has without scrolling.
int EditTextRoom(const QLineEdit* edit) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = edit->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                               .marginsRemoved(edit->textMargins());
    return std::max(0, contents.width() - 2 * kTextSideMargin);
}

}  // namespace

void ShowWholeText(QLineEdit* edit) {
    QFont font = edit->font();
    font.setStretch(QFont::AnyStretch);
    const QString text = edit->text();
    const double room = EditTextRoom(edit);
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    // A first guess from the width the text is too wide by, then a per cent
    // at a time.
    int widest = 100;
    if (width > room && width > 0)
        widest = std::max(kNarrowestStretch, static_cast<int>(std::floor(100 * room / width)));
    font = FaceAtStretch(font, FittingStretch(font, text, room, {widest, 1, kNarrowestStretch}));
    if (edit->font() != font) edit->setFont(font);
    const bool whole = QFontMetricsF(font).horizontalAdvance(text) <= room;
    edit->setToolTip(whole ? QString() : text);
    edit->setCursorPosition(0);
}

TextSink TextInto(QLineEdit* edit) {
    return [edit](const std::string& text) {
        edit->setText(QString::fromStdString(text));
        ShowWholeText(edit);
    };
}

}  // namespace olv
