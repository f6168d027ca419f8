// The hint tracker on a window of its own: the hint of the control under the
// mouse, of the nearest ancestor with one, and of a memo wherever the pointer
// rests on it, its frame included.
#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>

#include "desktop/HintTracker.h"

namespace olv {
namespace {

class HintTrackerTest : public ::testing::Test {
protected:
    HintTrackerTest() {
        window_.resize(400, 300);
        memo_ = new QPlainTextEdit(&window_);
        memo_->setGeometry(10, 10, 150, 120);
        memo_->setToolTip(QStringLiteral("memo hint"));
        auto* panel = new QFrame(&window_);
        panel->setGeometry(200, 10, 150, 120);
        panel->setToolTip(QStringLiteral("panel hint"));
        label_ = new QLabel(QStringLiteral("no hint of its own"), panel);
        label_->setGeometry(10, 10, 120, 30);
        window_.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }

    // The pointer comes to rest at a point of a widget.
    static void RestOn(QWidget* widget, QPoint at) { QTest::mouseMove(widget, at); }

    QWidget window_;
    HintTracker hints_;
    QPlainTextEdit* memo_ = nullptr;
    QLabel* label_ = nullptr;
};

TEST_F(HintTrackerTest, TheHintIsThatOfTheControlUnderThePointerOrOfItsNearestAncestor) {
    // A point of the memo's frame: on the memo, outside its viewport.
    const QPoint frame(0, memo_->height() / 2);
    ASSERT_EQ(memo_->childAt(frame), nullptr);
    struct Step {
        QWidget* widget;
        QPoint at;
        const char* hint;
    };
    const Step steps[] = {
        {memo_->viewport(), memo_->viewport()->rect().center(), "memo hint"},
        {memo_, frame, "memo hint"},  // from the viewport onto the frame
        {&window_, QPoint(180, 250), ""},
        {memo_, frame, "memo hint"},  // from the bare window straight onto the frame
        {label_, QPoint(5, 5), "panel hint"},
        {memo_->viewport(), QPoint(5, 5), "memo hint"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.hint) + " at " + std::to_string(step.at.x()) + "," +
                     std::to_string(step.at.y()) + " of " + step.widget->metaObject()->className());
        RestOn(step.widget, step.at);
        EXPECT_EQ(hints_.Hint(), QString::fromUtf8(step.hint));
    }
}

TEST_F(HintTrackerTest, EachChangeIsAnnouncedOnce) {
    RestOn(&window_, QPoint(180, 250));
    ASSERT_EQ(hints_.Hint(), QString());
    QStringList announced;
    QObject::connect(&hints_, &HintTracker::hintChanged,
                     [&](const QString& hint) { announced << hint; });
    RestOn(memo_->viewport(), QPoint(5, 5));
    RestOn(memo_->viewport(), QPoint(30, 30));
    RestOn(memo_, QPoint(0, 40));
    RestOn(&window_, QPoint(180, 250));
    EXPECT_EQ(announced, QStringList({QStringLiteral("memo hint"), QString()}));
}

}  // namespace
}  // namespace olv
