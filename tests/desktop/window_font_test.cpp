#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include <cstdlib>

#include "desktop/Application.h"
#include "desktop/WindowFont.h"

namespace olv {
namespace {

// The test main sets the application up as the program does.
TEST(WindowFont, IsLiberationSansAtElevenPixelsWithItsOwnStyledFaces) {
    const QFontInfo regular(QApplication::font());
    EXPECT_EQ(regular.family(), "Liberation Sans");
    EXPECT_EQ(regular.pixelSize(), 11);
    EXPECT_EQ(regular.styleName(), "Regular");
    // The labels' bold and italic looks come from the family's own faces, not
    // from slanting or emboldening the regular one.
    const struct {
        bool bold, italic;
        const char* style;
    } looks[] = {{true, false, "Bold"}, {false, true, "Italic"}, {true, true, "Bold Italic"}};
    for (const auto& look : looks) {
        QFont font = WindowFont();
        font.setBold(look.bold);
        font.setItalic(look.italic);
        const QFontInfo info(font);
        EXPECT_EQ(info.family(), "Liberation Sans") << look.style;
        EXPECT_EQ(info.styleName(), look.style);
    }
}

// The self-sizing labels of the basic statistics and regression windows are
// laid out as wide as their captions in the designed font at 11 pixels. The
// window font must come close to those widths; DejaVu Sans, the usual desktop
// sans-serif, is 1 to 13 pixels wider on 17 of them.
TEST(WindowFont, CaptionsComeWithinTwoPixelsOfTheirDesignedWidths) {
    const struct {
        const char* caption;
        int width;
    } labels[] = {
        {"m2", 14},
        {"M2", 15},
        {"Среднее", 43},
        {"N=", 14},
        {"Дисперсия", 57},
        {"ст.отклонение", 73},
        {"Несмещенная", 73},
        {"дисперсия", 54},
        {"A", 7},
        {"E", 7},
        {"U3", 14},
        {"MIN", 20},
        {"MAX", 23},
        {"Результаты для  X", 94},
        {"f(x)", 14},
        {"Выводы", 41},
    };
    const QFontMetrics metrics(QApplication::font());
    int total = 0;
    for (const auto& label : labels) {
        const int width = metrics.horizontalAdvance(QString::fromUtf8(label.caption));
        EXPECT_NEAR(width, label.width, 2) << label.caption;
        total += width - label.width;
    }
    // Over all of them the widths even out (DejaVu Sans: 89 pixels wider).
    EXPECT_LE(std::abs(total), 4);
}

// A desktop's platform theme may give single widget classes fonts of their
// own; the window font replaces those as well.
TEST(WindowFont, ReplacesFontsGivenToSingleWidgetClasses) {
    auto& app = *static_cast<QApplication*>(QCoreApplication::instance());
    QFont serif(QStringLiteral("DejaVu Serif"));
    serif.setPixelSize(15);
    QApplication::setFont(serif, "QLabel");
    QApplication::setFont(serif, "QPushButton");
    {
        QLabel before;
        before.ensurePolished();  // a class's own font applies from polishing on
        ASSERT_EQ(QFontInfo(before.font()).family(), "DejaVu Serif");
    }
    ApplyWindowFont(app);
    QLabel label(QStringLiteral("Среднее"));
    QPushButton button(QStringLiteral("Анализ"));
    label.ensurePolished();
    button.ensurePolished();
    for (const QWidget* widget :
         {static_cast<const QWidget*>(&label), static_cast<const QWidget*>(&button)}) {
        const QFontInfo info(widget->font());
        EXPECT_EQ(info.family(), "Liberation Sans") << widget->metaObject()->className();
        EXPECT_EQ(info.pixelSize(), 11) << widget->metaObject()->className();
    }
}

}  // namespace
}  // namespace olv
