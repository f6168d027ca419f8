#include "desktop/HomePageLink.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>

#include "core/Colours.h"
#include "desktop/ControlLooks.h"
#include "desktop/GuardedHandler.h"
#include "desktop/HomePage.h"

namespace olv {

HomePageLink::HomePageLink(QWidget* parent) : QLabel(parent) {
    setText(QString::fromLatin1(kHomePageText));
    setMouseTracking(true);
}

void HomePageLink::Highlight() {
    SetTextColour(this, clRed);
    setCursor(Qt::PointingHandCursor);
}

void HomePageLink::Unhighlight() {
    SetTextColour(this, clBlue);
    unsetCursor();
}

void HomePageLink::mouseMoveEvent(QMouseEvent* event) {
    RunGuarded([this] { Highlight(); });
    event->accept();
}

void HomePageLink::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        RunGuarded([this] { Open(); });
    event->accept();
}

void HomePageLink::Open() const {
    const QString caption = text();
    QUrl url(caption);
    if (url.scheme().isEmpty()) url = QUrl(QStringLiteral("https://") + caption + QLatin1Char('/'));
    const bool web =
        url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    if (web && url.isValid() && !url.host().isEmpty()) QDesktopServices::openUrl(url);
}

}  // namespace olv
