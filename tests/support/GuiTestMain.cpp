// main() of the GUI test programs: an offscreen application with "." as the
// decimal separator, whatever the machine's locale. No test can open a real
// error box or math notice: a message that no recorder of the test expects
// fails the test at once, and the run goes on. The offscreen platform's
// notes that it cannot pass size hints on, raise a window or grab the
// keyboard, printed for every window shown, raised or given a menu, are left
// out of the output; every other message is printed as Qt prints it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLatin1String>

#include <cstdlib>

#include "core/Conversions.h"
#include "core/Notices.h"
#include "desktop/Application.h"

namespace {

QtMessageHandler qtHandler = nullptr;

void LeaveOutPlatformNotes(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    for (const char* note : {"This plugin does not support propagateSizeHints()",
                             "This plugin does not support raise()",
                             "This plugin does not support grabbing the keyboard"})
        if (message == QLatin1String(note)) return;
    qtHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    qtHandler = qInstallMessageHandler(LeaveOutPlatformNotes);
    QApplication app(argc, argv);
    olv::SetUpApplication(app);
    olv::SetDecimalSeparator(".");
    // The message boxes SetUpApplication installed give way to the fallback.
    olv::SetErrorDisplay(nullptr);
    olv::SetMathNoticeHandler(nullptr);
    olv::SetUnhandledMessageFallback([](const std::string& text) {
        ADD_FAILURE() << "a message no recorder expected: \"" << text << '"';
    });
    return RUN_ALL_TESTS();
}
