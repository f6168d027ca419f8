#include "desktop/ErrorDisplay.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>
#include <QStringList>

#include <algorithm>
#include <functional>

#include "core/Notices.h"
#include "core/VisibleText.h"

namespace olv {

QString ApplicationTitle() { return QFileInfo(QCoreApplication::applicationFilePath()).fileName(); }

namespace {

// The height of an error box beyond its text's: title bar, margins, buttons.
constexpr int kBoxChrome = 120;

// The text as it is when it fits; otherwise its start and its end, the same
// number of lines of each (of characters, for a text of fewer than three
// lines), as many as fit, joined by a line "…".
QString ShortenedToFit(const QString& text, const std::function<bool(const QString&)>& fits) {
    if (fits(text)) return text;
    // Whole lines where there are several, else characters, are dropped from
    // the middle; the longest start and end of equal length that fit stay.
    const bool byLines = text.count(QLatin1Char('\n')) >= 2;
    const QStringList lines = text.split(QLatin1Char('\n'));
    const qsizetype pieces = byLines ? lines.size() : text.size();
    auto shortened = [&](qsizetype kept) {
        if (byLines) {
            return QStringList(lines.mid(0, kept)).join(QLatin1Char('\n')) +
                   QStringLiteral("\n…\n") +
                   QStringList(lines.mid(pieces - kept)).join(QLatin1Char('\n'));
        }
        return text.left(kept) + QStringLiteral("…") + text.right(kept);
    };
    qsizetype low = 0;                  // fits, or nothing shorter is tried
    qsizetype high = (pieces - 1) / 2;  // the most that still drops something
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (fits(shortened(mid)))
            low = mid;
        else
            high = mid - 1;
    }
    return shortened(low);
}

void ShowErrorBox(const std::string& text) {
    QWidget* parent = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), QString(), QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("ErrorBox"));
    // The label draws and assistive technology reads the same text, so the
    // eye and a screen reader meet the same escapes.
    // The message as it is, never read as markup ("<b>" in a pasted cell).
    box.setTextFormat(Qt::PlainText);
    // The box stays within the screen it opens on, its button in view.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    const int room = area.height() * 9 / 10;
    const int wrapWidth = std::max(100, std::min(area.width() / 2, 500) - 100);
    const QFontMetrics metrics(box.font());
    const QString shown =
        ShortenedToFit(QString::fromStdString(WithVisibleEscapes(text)), [&](const QString& t) {
            box.setText(t);
            // A long line wraps: its height is measured at a width below
            // the box's (at most half the screen, at most 500 pixels),
            // with room for the frame, the margins and the button row.
            const int wrapped =
                metrics.boundingRect(QRect(0, 0, wrapWidth, QWIDGETSIZE_MAX), Qt::TextWordWrap, t)
                    .height();
            const int height = std::max(box.sizeHint().height(), wrapped + kBoxChrome);
            return height <= room;
        });
    box.setText(shown);
    box.exec();
}

}  // namespace

void InstallMessageBoxes() {
    SetErrorDisplay(ShowErrorBox);
    SetMathNoticeHandler(ShowErrorBox);
}

}  // namespace olv
