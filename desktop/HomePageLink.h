#pragma once

#include <QLabel>

class QMouseEvent;

namespace olv {

// A label showing the project's home page (HomePage.h) as a link: red with a
// pointing hand under the mouse, blue again when its window says the mouse
// has left it (Unhighlight); a left click released over it opens its text as
// a web address. Its own moves stay with it, so the window's surface, which
// turns it blue, does not see them.
class HomePageLink : public QLabel {
    Q_OBJECT
public:
    explicit HomePageLink(QWidget* parent = nullptr);

    void Highlight();
    void Unhighlight();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The text names a web site, with or without its scheme; nothing but a
    // web page is ever handed to the desktop.
    void Open() const;
};

}  // namespace olv
