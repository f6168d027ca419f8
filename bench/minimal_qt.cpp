// The least a Qt Widgets program does to show a window: one window with one
// label, ended on its first paint. The yardstick of the program's start-up.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "bench/FirstPaint.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(320, 120);
    QLabel label(QStringLiteral("Olvestra"), &window);
    label.move(16, 16);
    window.installEventFilter(new bench::QuitOnFirstPaint(&window));
    window.show();
    return app.exec();
}
