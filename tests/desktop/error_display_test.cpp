#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <stdexcept>

#include "core/Exception.h"
#include "core/MathLib.h"
#include "desktop/ErrorDisplay.h"
#include "desktop/GuardedHandler.h"
#include "tests/support/Recorders.h"

namespace olv {
namespace {

TEST(ErrorDisplay, TheMessageGetsAFullStopWhenItsLastCharacterSortsAfterIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"Invalid floating point operation", "Invalid floating point operation."},
        {"'abc' is not a valid integer value", "'abc' is not a valid integer value."},
        {"Период анализа не может превышать 499 лет", "Период анализа не может превышать 499 лет."},
        {"Done.", "Done."},
        {"value -", "value -"},
        {"", ""},
    };
    for (const auto& [message, shown] : cases) {
        SCOPED_TRACE(message);
        EXPECT_EQ(ErrorBoxText(message), shown);
    }
}

TEST(ErrorDisplay, AnErrorEndsTheHandlerWhereItArises) {
    test::ErrorRecorder recorder;
    std::vector<int> steps;
    RunGuarded([&] {
        steps.push_back(1);
        throw Exception("Floating point overflow");
        steps.push_back(2);
    });
    RunGuarded([&] { throw std::runtime_error("boom"); });
    RunGuarded([&] { throw 42; });
    RunGuarded([&] { steps.push_back(3); });
    EXPECT_EQ(steps, std::vector<int>({1, 3}));
    EXPECT_EQ(recorder.errors, std::vector<std::string>({"Floating point overflow.", "boom.", ""}));
}

TEST(ErrorDisplay, MessageBoxesCarryTheTitleTheIconAndTheText) {
    InstallMessageBoxes();
    std::vector<QMessageBox*> seen;
    std::vector<std::pair<QString, QString>> shown;
    // Each box is read and closed as soon as it is up.
    auto closeBoxes = [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                shown.emplace_back(box->windowTitle(), box->text());
                EXPECT_EQ(box->icon(), QMessageBox::Critical);
                box->accept();
            }
    };
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, closeBoxes);
    timer.start(10);
    RunGuarded([] { throw Exception("Floating point division by zero"); });
    Sqrt(-1.0);
    timer.stop();
    SetErrorDisplay(nullptr);
    SetMathNoticeHandler(nullptr);
    const QString title = ApplicationTitle();
    EXPECT_EQ(title, "desktop_tests");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], std::make_pair(title, QString("Floating point division by zero.")));
    EXPECT_EQ(shown[1], std::make_pair(title, QString("sqrt: DOMAIN error")));
}

}  // namespace
}  // namespace olv
