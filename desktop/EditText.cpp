#include "desktop/EditText.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QString>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>

namespace olv {
namespace {

// QLineEdit keeps this many pixels free on either side of its text.
constexpr int kTextSideMargin = 2;

}  // namespace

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

void ShowWholeText(QLineEdit* edit) {
    QFont font = edit->font();
    font.setStretch(QFont::AnyStretch);
    const QString text = edit->text();
    const double room = EditTextRoom(edit);
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    int stretch = 100;
    if (width > room && width > 0)
        stretch = std::max(kNarrowestStretch, static_cast<int>(std::floor(100 * room / width)));
    // The narrowed width is measured, not assumed: glyph advances round.
    while (stretch > kNarrowestStretch) {
        font.setStretch(stretch == 100 ? QFont::AnyStretch : stretch);
        if (QFontMetricsF(font).horizontalAdvance(text) <= room) break;
        --stretch;
    }
    font.setStretch(stretch == 100 ? QFont::AnyStretch : stretch);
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
