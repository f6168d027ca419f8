// The program's start-up as a whole process: the application object set up as
// the program sets it up, the window set created, the main window shown, and
// the process ended on the main window's first paint.
#include "app/GuardedApplication.h"
#include "app/WindowSet.h"
#include "bench/FirstPaint.h"
#include "desktop/Application.h"
#include "windows/TrendWindow.h"

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    olv::SetUpApplication(app);
    WindowSet windows;
    windows.Main()->installEventFilter(new bench::QuitOnFirstPaint(windows.Main()));
    windows.ShowMain();
    return app.exec();
}
