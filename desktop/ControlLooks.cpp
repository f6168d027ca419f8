/*
 * Applies fixed fonts and colours to widgets and then makes room for label texts. FitLabelsToText
 * reads each label's size hint, which depends on its font, so it has to run after SetLabelFont.
 */
#include "desktop/ControlLooks.h"

#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QWidget>

#include <algorithm>

namespace olv {

QColor ToQColor(Colour colour) {
    // 0x204080 gives red 0x80, green 0x40 and blue 0x20.
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

void SetLabelFont(QLabel* label, const LabelFont& look) {
    QFont font = label->font();
    font.setPixelSize(look.pixelHeight);
    font.setBold(look.bold);
    font.setItalic(look.italic);
    font.setUnderline(look.underline);
    label->setFont(font);
}

void SetTextColour(QWidget* widget, Colour colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, ToQColor(colour));
    widget->setPalette(palette);
}

void SetBackground(QWidget* widget, Colour colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, ToQColor(colour));
    widget->setPalette(palette);
    // Without this a child widget does not paint its Window colour.
    widget->setAutoFillBackground(true);
}

void FitLabelsToText(QWidget* window) {
    for (QLabel* label : window->findChildren<QLabel*>()) {
        QWidget* parent = label->parentWidget();
        QRect area = label->geometry();
        const int width = label->sizeHint().width();
        if (width <= area.width()) continue;
        // A parent not laid out yet (a main window's central area) sets no limit.
        int limit = parent->width() > area.right() ? parent->width() : QWIDGETSIZE_MAX;
        for (const QWidget* control : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QRect other = control->geometry();
            // Only controls that start right of the label and share some of its height limit it;
            // other labels do not.
            if (qobject_cast<const QLabel*>(control) == nullptr && other.left() > area.right() &&
                other.top() <= area.bottom() && other.bottom() >= area.top())
                limit = std::min(limit, other.left() - 2);
        }
        area.setWidth(width);
        // With a control at 100 the limit is 98. A label at 10 needing 95 would end at 104, so its
        // right edge moves to 97 and its left to 3. The second bound keeps the left edge from
        // going below 0.
        if (area.right() >= limit) area.moveRight(std::max(limit - 1, width - 1));
        label->setGeometry(area);
    }
}

}  // namespace olv
