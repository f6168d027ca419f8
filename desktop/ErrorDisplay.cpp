#include "desktop/ErrorDisplay.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QStringList>

#include <functional>

#include "core/Notices.h"

namespace olv {

QString ApplicationTitle() { return QFileInfo(QCoreApplication::applicationFilePath()).fileName(); }

QString VisibleControls(const QString& text) {
    QString shown = text;
    for (QChar& c : shown) {
        const char16_t code = c.unicode();
        if (code < 0x20 && code != u'\n' && code != u'\t') c = QChar(char16_t(0x2400 + code));
    }
    return shown;
}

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

namespace {

void ShowErrorBox(const std::string& text) {
    QWidget* parent = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), QString(), QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("ErrorBox"));
    // The box stays within the screen it opens on, its button in view.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const int room = screen ? screen->availableGeometry().height() * 9 / 10 : 600;
    const QString shown =
        ShortenedToFit(VisibleControls(QString::fromStdString(text)), [&](const QString& t) {
            box.setText(t);
            return box.sizeHint().height() <= room;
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
