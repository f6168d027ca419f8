#pragma once

#include <QClipboard>
#include <QLineEdit>

#include <string>
#include <vector>

namespace olv {

// The prompt's edit. A paste of one cell (Ctrl+V, Shift+Insert, the context
// menu, a middle-click selection paste) inserts it as a QLineEdit does. A
// paste of several cells (core/PastedCells.h) makes the first cell the edit's
// text, as if typed over it, and keeps the others as the cells that answer
// the following prompts; a later paste of several cells replaces them.
class PasteEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit PasteEdit(QWidget* parent = nullptr);

    // Inserts the text of the clipboard or of the selection, as above.
    void PasteFrom(QClipboard::Mode mode);

    // The cells after the first of the last paste of several.
    const std::vector<std::string>& FollowingCells() const { return following_; }

    // The edit's text; the whole first cell instead while the edit holds the
    // part of an over-long one that fitted, untouched, so that the conversion
    // refuses it as it is.
    std::string Answer() const;

signals:
    // A paste of several cells; `following` of them wait for the next prompts.
    void cellsPasted(int following);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    std::vector<std::string> following_;
    std::string firstCell_;  // the first cell, when longer than the edit holds
    QString shownPart_;      // what of it the edit then took
};

}  // namespace olv
