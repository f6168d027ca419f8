// main() of the GUI test programs: an offscreen application with "." as the
// decimal separator, whatever the machine's locale.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

#include "core/Conversions.h"
#include "desktop/Application.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    olv::SetUpApplication(app);
    olv::SetDecimalSeparator(".");
    return RUN_ALL_TESTS();
}
