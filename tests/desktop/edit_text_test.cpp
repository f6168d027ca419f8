// Narrowing a face until a text fits, and how an edit shows a value too long
// for it, on a standalone edit shown offscreen.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QTest>

#include <cmath>
#include <string>

#include "desktop/EditText.h"
#include "desktop/FaceNarrowing.h"

namespace {

using namespace olv;

double WidthAt(const QFont& face, int stretch, const QString& text) {
    QFont narrowed = face;
    narrowed.setStretch(stretch == 100 ? QFont::AnyStretch : stretch);
    return QFontMetricsF(narrowed).horizontalAdvance(text);
}

// The stretch taken is on the steps' grid, lets the text fit, and the step
// above it would not have (the widest step fits or is taken as it is); where
// nothing fits, the narrowest.
TEST(FaceNarrowing, TakesTheWidestStepAtWhichTheTextFits) {
    const QFont face = QFont(QStringLiteral("DejaVu Sans"), 10);
    const QString text = QStringLiteral("-0.000290480151306838");
    const double full = WidthAt(face, 100, text);
    ASSERT_GT(full, 50);
    ASSERT_LT(WidthAt(face, 80, text), full * 0.9);  // the face narrows at all
    const struct {
        double share;  // of the text's full width
        NarrowingSteps steps;
    } cases[] = {
        {1.0, {100, 5, 80}}, {0.97, {100, 5, 80}}, {0.9, {100, 5, 80}}, {0.83, {100, 5, 80}},
        {0.5, {100, 5, 80}}, {0.97, {99, 1, 75}},  {0.88, {95, 1, 75}}, {0.8, {90, 1, 75}},
        {0.76, {80, 1, 75}}, {0.3, {80, 1, 75}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.share << " of the width, from " << c.steps.widest
                                        << " by " << c.steps.step);
        const double room = full * c.share;
        const int stretch = FittingStretch(face, text, room, c.steps);
        EXPECT_EQ((c.steps.widest - stretch) % c.steps.step, 0);
        EXPECT_LE(stretch, c.steps.widest);
        EXPECT_GE(stretch, c.steps.narrowest);
        if (stretch > c.steps.narrowest) {
            EXPECT_LE(WidthAt(face, stretch, text), room);
        }
        if (stretch < c.steps.widest) {
            EXPECT_GT(WidthAt(face, stretch + c.steps.step, text), room);
        }
        // FaceAtStretch gives the face the memo and the edit take.
        EXPECT_EQ(FaceAtStretch(face, stretch).stretch(),
                  stretch == 100 ? int(QFont::AnyStretch) : stretch);
    }
    EXPECT_EQ(FittingStretch(face, text, full / 2, {100, 5, 80}), 80);
    EXPECT_EQ(FittingStretch(face, text, full, {100, 5, 80}), 100);
}

// Whether the edit shows its whole text: from the caret before the first
// character to the caret after the last is the text's full width only where
// the edit need not scroll.
int CaretX(QLineEdit& edit, int position) {
    edit.setCursorPosition(position);
    edit.repaint();
    return edit.inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
}
bool ShowsWholeText(QLineEdit& edit) {
    const int first = CaretX(edit, 0);
    const int last = CaretX(edit, static_cast<int>(edit.text().size()));
    CaretX(edit, 0);
    return std::abs((last - first) - QFontMetricsF(edit.font()).horizontalAdvance(edit.text())) <=
           1.5;
}

TEST(EditText, AValueTooLongForTheEditIsNarrowedToFitOrShownWholeInTheTooltip) {
    QLineEdit edit;
    edit.resize(121, 21);
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    const TextSink sink = TextInto(&edit);

    sink("36.58");  // fits: the window font as it is
    EXPECT_EQ(edit.font().stretch(), QFont::AnyStretch);
    EXPECT_TRUE(edit.toolTip().isEmpty());
    EXPECT_TRUE(ShowsWholeText(edit));

    // Too long at the window font's width (the check sees it), narrowed to fit.
    QLineEdit plain;
    plain.resize(121, 21);
    plain.setText(QStringLiteral("-0.000290480151306838"));
    plain.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
    ASSERT_FALSE(ShowsWholeText(plain));
    sink("-0.000290480151306838");
    EXPECT_LT(edit.font().stretch(), 100);
    EXPECT_GE(edit.font().stretch(), kNarrowestStretch);
    EXPECT_TRUE(ShowsWholeText(edit));
    EXPECT_EQ(edit.cursorPosition(), 0);

    // Too long even at the narrowest face: the whole value in the tooltip,
    // the leading digits in view.
    const std::string longest = "-1.23456789012345678901234567890123456789E-4931";
    sink(longest);
    EXPECT_EQ(edit.font().stretch(), kNarrowestStretch);
    EXPECT_EQ(edit.toolTip().toStdString(), longest);
    EXPECT_EQ(edit.cursorPosition(), 0);

    // A short value again: the window font and no tooltip.
    sink("120");
    EXPECT_EQ(edit.font().stretch(), QFont::AnyStretch);
    EXPECT_TRUE(edit.toolTip().isEmpty());
}

}  // namespace
