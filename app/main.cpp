// Olvestra: elementary statistics for medical research.
#include <cstdio>
#include <cstdlib>

#include "app/GuardedApplication.h"
#include "app/WindowSet.h"
#include "core/Exception.h"
#include "core/Notices.h"
#include "desktop/Application.h"

namespace {

bool HasDisplay() {
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (!HasDisplay()) {
        std::fputs("olvestra: no display: set DISPLAY, or run it under xvfb-run\n", stderr);
        return 1;
    }
    GuardedApplication app(argc, argv);
    olv::SetUpApplication(app);
    // The desktop entry's id: a desktop finds the program's icon and name by it.
    app.setDesktopFileName(QStringLiteral("org.olvestra.Olvestra"));
    // Creating the windows and running the loop: an error that escapes either
    // is shown once and ends the program.
    try {
        WindowSet windows;
        windows.ShowMain();
        app.exec();
    } catch (const olv::Exception& e) {
        olv::ShowError(e.Message());
    } catch (...) {
        olv::ShowError("");
    }
    return 0;
}
