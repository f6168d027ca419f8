#pragma once

#include <QHeaderView>

class QEvent;

namespace olv {

// The header over the trend window's result columns: a horizontal header
// standing on its own, its sections named by a model. It reports every step
// of a divider drag, so that the columns under it can follow the sections.
class ColumnHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit ColumnHeader(QWidget* parent = nullptr);

signals:
    // A step of a divider drag, or a change of a section's width: the section
    // and its width now. A drag step that leaves the width as it is comes
    // before the header handles the move; one that changes the width comes
    // as the section's resize.
    void SectionDragged(int section, int width);

protected:
    bool viewportEvent(QEvent* event) override;

private:
    // The section whose right-hand divider a press at x grabs, found as the
    // header itself finds it: within the style's grip margin of a section edge.
    int DividerAt(int x) const;

    int draggedSection_ = -1;  // the section whose divider is being dragged
};

}  // namespace olv
