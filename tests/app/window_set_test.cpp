#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <QApplication>
#include <QEvent>
#include <QFontInfo>
#include <QImage>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include "app/WindowSet.h"
#include "tests/support/Waiting.h"
#include "windows/BasicStatisticsWindow.h"
#include "windows/HelpWindow.h"
#include "windows/RegressionWindow.h"
#include "windows/StatisticsLauncher.h"
#include "windows/TrendWindow.h"

namespace {

// The order matters: the first test pairs this list by index with its array of object names.
std::vector<QWidget*> Windows(const WindowSet& set) {
    return {set.Main(), set.Help(), set.Launcher(), set.BasicStatistics(), set.Regression()};
}

// Counts over the whole process, so a window left visible by other code would count too.
int VisibleTopLevels() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) ++n;
    return n;
}

TEST(WindowSet, CreatesFiveWindowsOfWhichOnlyTheMainOneIsShown) {
    WindowSet windows;
    windows.ShowMain();
    const char* names[] = {"Form1", "Form2", "Forms1", "Form2s", "Form3"};
    const auto all = Windows(windows);
    for (std::size_t i = 0; i < all.size(); ++i) {
        ASSERT_NE(all[i], nullptr) << names[i];
        EXPECT_EQ(all[i]->objectName(), names[i]);
        EXPECT_TRUE(all[i]->isWindow());
    }
    EXPECT_TRUE(windows.Main()->isVisible());
    EXPECT_EQ(windows.Main()->windowTitle(), "Olvestra v 1.0");
    EXPECT_EQ(VisibleTopLevels(), 1);
}

TEST(WindowSet, ShowingAWindowTwiceLeavesOneAndClosingOnlyHidesIt) {
    WindowSet windows;
    windows.ShowMain();
    // Hidden windows are in this count as well, so showing them must leave it unchanged; a second
    // copy would raise it.
    const int before = static_cast<int>(QApplication::topLevelWidgets().size());
    for (QWidget* w :
         {static_cast<QWidget*>(windows.Help()), static_cast<QWidget*>(windows.Launcher()),
          static_cast<QWidget*>(windows.BasicStatistics()),
          static_cast<QWidget*>(windows.Regression())}) {
        SCOPED_TRACE(w->objectName().toStdString());
        // QPointer turns null when its object is deleted, which tells a hidden window from a
        // destroyed one.
        QPointer<QWidget> guard(w);
        w->show();
        w->show();
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->close());
        EXPECT_FALSE(w->isVisible());
        ASSERT_FALSE(guard.isNull());
        w->show();
        EXPECT_TRUE(w->isVisible());
    }
    EXPECT_EQ(static_cast<int>(QApplication::topLevelWidgets().size()), before);
    EXPECT_TRUE(windows.Main()->isVisible());
}

TEST(WindowSet, ClosingTheMainWindowEndsTheLoopWhileOthersAreOpen) {
    WindowSet windows;
    windows.ShowMain();
    windows.Help()->show();
    windows.Regression()->show();
    // The zero timer fires only once exec() is running, so the close happens inside the loop it
    // has to end.
    QTimer::singleShot(0, [&] { windows.Main()->close(); });
    QTimer watchdog;
    bool timedOut = false;
    // If the close fails to end the loop, this does so after ten seconds with code 1, and the test
    // fails instead of hanging.
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        timedOut = true;
        QApplication::exit(1);
    });
    watchdog.start(10000);
    const int code = QApplication::exec();
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(code, 0);
}

// Every control, menu and chart text of the five windows is drawn in the
// window font's family, whatever size and style its own look gives it.
TEST(WindowSet, EveryWindowDrawsItsTextsInTheWindowFont) {
    WindowSet windows;
    int charts = 0;
    for (QWidget* window : Windows(windows)) {
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        widgets.prepend(window);
        for (QWidget* widget : widgets) {
            // Style and style sheet fonts are normally applied at first show; polishing applies
            // them to windows still hidden.
            widget->ensurePolished();
            // QFontInfo gives the family actually matched, so a substituted font fails here even
            // if the right one was requested.
            EXPECT_EQ(QFontInfo(widget->font()).family(), "Liberation Sans")
                << window->objectName().toStdString() << " " << widget->objectName().toStdString()
                << " (" << widget->metaObject()->className() << ")";
        }
        for (QCustomPlot* chart : window->findChildren<QCustomPlot*>()) {
            ++charts;
            const std::string name = chart->objectName().toStdString();
            QList<QFont> fonts = {chart->legend->font(), chart->xAxis->tickLabelFont(),
                                  chart->yAxis->tickLabelFont()};
            for (QCPLayoutElement* element : chart->plotLayout()->elements(true))
                if (auto* text = qobject_cast<QCPTextElement*>(element)) fonts.append(text->font());
            // The legend and two axes give three fonts, so a fourth proves that a text element was
            // found in the layout.
            EXPECT_GE(fonts.size(), 4) << name << ": no title";
            for (const QFont& font : fonts)
                EXPECT_EQ(QFontInfo(font).family(), "Liberation Sans") << name;
        }
    }
    // Keeps the chart checks from passing merely because no chart was found.
    EXPECT_EQ(charts, 6);
}

// An item that draws nothing and counts how often a chart's layers are drawn
// into its buffers.
class DrawCounter : public QCPAbstractItem {
public:
    explicit DrawCounter(QCustomPlot* chart) : QCPAbstractItem(chart) {}
    int draws = 0;
    double selectTest(const QPointF&, bool, QVariant* = nullptr) const override { return -1; }

protected:
    void draw(QCPPainter*) override { ++draws; }
};

// Notes, at a chart's first paint, how often it had been drawn by then.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(const DrawCounter* counter) : counter_(counter) {}
    int drawsBefore = -1;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && drawsBefore < 0) drawsBefore = counter_->draws;
        return false;
    }

private:
    const DrawCounter* counter_;
};

int BluePixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > 200 && c.red() < 80 && c.green() < 80) ++n;
        }
    return n;
}

// The hidden windows' charts are neither laid out nor drawn at start-up:
// they are when their window is first shown, before its first paint; the
// main window's chart is drawn at start-up.
TEST(WindowSet, HiddenWindowsChartsAreDrawnWhenFirstShownBeforeTheirFirstPaint) {
    WindowSet windows;
    std::vector<std::pair<QWidget*, QCustomPlot*>> charts;
    for (QWidget* window : Windows(windows))
        for (QCustomPlot* chart : window->findChildren<QCustomPlot*>())
            charts.emplace_back(window, chart);
    ASSERT_EQ(charts.size(), 6u);
    std::vector<DrawCounter*> counters;
    for (std::size_t i = 0; i < charts.size(); ++i)
        counters.push_back(new DrawCounter(charts[i].second));
    windows.ShowMain();
    ASSERT_TRUE(olv::test::Idle());
    for (std::size_t i = 0; i < charts.size(); ++i) {
        const std::string name = charts[i].first->objectName().toStdString() + "/" +
                                 charts[i].second->objectName().toStdString();
        if (charts[i].first == windows.Main()) {
            EXPECT_GT(counters[i]->draws, 0) << name;
            EXPECT_GT(charts[i].second->axisRect()->width(), 0) << name;
        } else {
            EXPECT_EQ(counters[i]->draws, 0) << name;
            EXPECT_EQ(charts[i].second->axisRect()->width(), 0) << name;
        }
    }

    for (QWidget* window : {static_cast<QWidget*>(windows.BasicStatistics()),
                            static_cast<QWidget*>(windows.Regression())}) {
        SCOPED_TRACE(window->objectName().toStdString());
        std::vector<std::unique_ptr<FirstPaint>> firstPaints;
        std::vector<QCustomPlot*> shown;
        for (std::size_t i = 0; i < charts.size(); ++i) {
            if (charts[i].first != window) continue;
            firstPaints.push_back(std::make_unique<FirstPaint>(counters[i]));
            charts[i].second->installEventFilter(firstPaints.back().get());
            shown.push_back(charts[i].second);
        }
        window->show();
        ASSERT_TRUE(olv::test::Idle());
        for (std::size_t k = 0; k < shown.size(); ++k) {
            SCOPED_TRACE(shown[k]->objectName().toStdString());
            shown[k]->removeEventFilter(firstPaints[k].get());
            // Painted, and drawn once before that paint: no blank first frame.
            EXPECT_EQ(firstPaints[k]->drawsBefore, 1);
            // The title, in blue, is in the window's picture of the chart.
            const QImage seen = window->grab(shown[k]->geometry()).toImage();
            EXPECT_GT(BluePixels(seen), 20);
        }
    }
}

// The memos' faces are loaded once the main window has been painted: its
// first paint does not wait for them (its button is painted after it).
TEST(WindowSet, TheMemosFacesAreLoadedAfterTheMainWindowsFirstPaint) {
    WindowSet windows;
    struct AtPaint : QObject {
        const WindowSet* set = nullptr;
        int paints = 0;
        bool preparedAtFirst = true;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint && paints++ == 0)
                preparedAtFirst = set->MemoFacesLoaded();
            return false;
        }
    } atPaint;
    atPaint.set = &windows;
    auto* button = windows.Main()->findChild<QWidget*>(QStringLiteral("Button1"));
    ASSERT_NE(button, nullptr);
    button->installEventFilter(&atPaint);
    EXPECT_FALSE(windows.MemoFacesLoaded());
    windows.ShowMain();
    EXPECT_TRUE(QTest::qWaitFor([&] { return windows.MemoFacesLoaded(); }, olv::test::kWaitMs));
    EXPECT_GT(atPaint.paints, 0);
    EXPECT_FALSE(atPaint.preparedAtFirst);
    button->removeEventFilter(&atPaint);
}

TEST(WindowSet, DestroyingTheSetDestroysItsWindows) {
    // Declared outside the block so that the pointers outlive the set and can be read after it is
    // gone.
    std::vector<QPointer<QWidget>> windows;
    {
        WindowSet set;
        for (QWidget* w : Windows(set)) windows.emplace_back(w);
    }
    ASSERT_EQ(windows.size(), 5u);
    for (const QPointer<QWidget>& w : windows) EXPECT_TRUE(w.isNull());
}

}  // namespace
