#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "desktop/ControlLooks.h"

namespace olv {
namespace {

// A label too narrow for its text grows to the right, or moves left where
// the control on its right would cover it; one wide enough stays as it is.
TEST(FitLabelsToText, GrowsLabelsToTheirTextUpToTheNextControl) {
    QWidget window;
    window.resize(400, 100);
    auto* free = new QLabel(QStringLiteral("Несмещенная дисперсия"), &window);
    free->setGeometry(10, 10, 20, 14);
    auto* boxed = new QLabel(QStringLiteral("Несмещенная дисперсия"), &window);
    boxed->setGeometry(100, 40, 20, 14);
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(150, 38, 100, 20);
    auto* wide = new QLabel(QStringLiteral("N="), &window);
    wide->setGeometry(10, 70, 80, 14);
    FitLabelsToText(&window);
    EXPECT_EQ(free->geometry(), QRect(10, 10, free->sizeHint().width(), 14));
    EXPECT_EQ(boxed->width(), boxed->sizeHint().width());
    EXPECT_EQ(boxed->geometry().right(), 150 - 2 - 1);
    EXPECT_EQ(wide->geometry(), QRect(10, 70, 80, 14));
}

}  // namespace
}  // namespace olv
