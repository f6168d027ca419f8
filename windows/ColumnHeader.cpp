#include "windows/ColumnHeader.h"

#include <QEvent>
#include <QMouseEvent>
#include <QStyle>

namespace olv {

ColumnHeader::ColumnHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    connect(this, &QHeaderView::sectionResized, this,
            [this](int section, int, int width) { emit SectionDragged(section, width); });
}

int ColumnHeader::DividerAt(int x) const {
    const int visual = visualIndexAt(x);
    if (visual < 0) return -1;
    const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
    const int logical = logicalIndex(visual);
    const int left = sectionViewportPosition(logical);
    if (x < left + grip) return visual > 0 ? logicalIndex(visual - 1) : -1;
    if (x > left + sectionSize(logical) - grip) return logical;
    return -1;
}

bool ColumnHeader::viewportEvent(QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
            draggedSection_ = DividerAt(mouse->position().toPoint().x());
        } else if (type == QEvent::MouseMove && draggedSection_ >= 0 &&
                   (mouse->buttons() & Qt::LeftButton)) {
            // A step that leaves the width as it is still reaches the columns;
            // one that changes it follows as a resize.
            emit SectionDragged(draggedSection_, sectionSize(draggedSection_));
        }
    } else if (type == QEvent::MouseButtonRelease) {
        draggedSection_ = -1;
    }
    return QHeaderView::viewportEvent(event);
}

}  // namespace olv
