#include "bench/Session.h"

#include <qcustomplot.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <string>

#include "app/WindowSet.h"
#include "bench/Workloads.h"
#include "chart/Chart.h"
#include "core/Conversions.h"
#include "core/Notices.h"
#include "desktop/Application.h"
#include "memo/Memo.h"
#include "prompt/PromptDialog.h"
#include "windows/BasicStatisticsWindow.h"
#include "windows/RegressionWindow.h"
#include "windows/TrendWindow.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

long long Nanoseconds(Clock::time_point since) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - since).count();
}

// Every event the run left behind, the queued replots among them.
void ProcessUntilIdle() {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    QCoreApplication::sendPostedEvents();
    for (int turn = 0; turn < 100000 && dispatcher->processEvents(QEventLoop::AllEvents); ++turn) {
    }
}

// The window's whole picture, drawn once from what its widgets hold. The
// image is written once before the first run: a window paints into a backing
// store written since it was first shown, and the first render of a run must
// not be charged with the page faults of memory the benchmark just allocated.
class Canvas {
public:
    explicit Canvas(QWidget* window)
        : window_(window), image_(window->size(), QImage::Format_ARGB32_Premultiplied) {
        image_.fill(Qt::transparent);
    }
    void Render() { window_->render(&image_); }

private:
    QWidget* window_;
    QImage image_;
};

// The unavoidable cost of showing what a window holds: every chart redrawn
// from its data, the whole window invalidated and painted by the event loop,
// then rendered once, as a run ends, but without the run.
long long Repaint(QWidget* window, Canvas& canvas) {
    const auto start = Clock::now();
    for (QCustomPlot* chart : window->findChildren<QCustomPlot*>())
        chart->replot(QCustomPlot::rpQueuedRefresh);
    window->update();
    ProcessUntilIdle();
    canvas.Render();
    return Nanoseconds(start);
}

// What a window holds: the points of its series and the lines of its memos.
struct Held {
    long long points = 0;
    long long lines = 0;
    long long Total() const { return points + lines; }
};

Held HeldBy(const QWidget* window) {
    Held held;
    for (const olv::ChartSeries* s : window->findChildren<olv::ChartSeries*>())
        held.points += s->Count();
    for (const QPlainTextEdit* m : window->findChildren<QPlainTextEdit*>())
        held.lines += olv::MemoLineCount(m);
    return held;
}

long long StatusKib(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) return std::stoll(line.substr(std::string(key).size()));
    return -1;
}

}  // namespace

// A run after which the floor is taken, and that floor, each through a
// function of its own that callgrind can count alone
// (--toggle-collect=olvestra_bench_marked_run, olvestra_bench_floor).
extern "C" __attribute__((noinline)) void olvestra_bench_marked_run(QPushButton* button,
                                                                    Clock::time_point start,
                                                                    long long* clicked) {
    button->click();
    *clicked = Nanoseconds(start);
    ProcessUntilIdle();
}

extern "C" __attribute__((noinline)) long long olvestra_bench_floor(QWidget* window,
                                                                    Canvas* canvas) {
    return Repaint(window, *canvas);
}

namespace {

long long Median(std::vector<long long> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Messages that would have opened a box: none is expected.
struct Recorders {
    Recorders() {
        olv::SetErrorDisplay([this](const std::string& t) { shown.push_back("error: " + t); });
        olv::SetMathNoticeHandler(
            [this](const std::string& t) { shown.push_back("notice: " + t); });
    }
    ~Recorders() {
        olv::SetErrorDisplay(nullptr);
        olv::SetMathNoticeHandler(nullptr);
    }
    std::vector<std::string> shown;
};

QWidget* WindowOf(const WindowSet& windows, Analysis analysis) {
    switch (analysis) {
        case Analysis::Trend: return windows.Main();
        case Analysis::Basic: return windows.BasicStatistics();
        case Analysis::Regression: return windows.Regression();
    }
    return nullptr;
}

int Fail(const char* analysis, int run, const std::string& what) {
    std::fprintf(stderr, "olvestra_bench: %s run %d: %s\n", analysis, run, what.c_str());
    return 1;
}

void SetUp(QApplication& app) {
    olv::SetUpApplication(app);
    olv::SetDecimalSeparator(".");
}

}  // namespace

int SessionMain(int runs, const std::vector<int>& marks, const std::string& snapshots,
                const std::string& only) {
    std::vector<std::vector<std::string>> answers;
    for (Analysis a : kAnalyses) answers.push_back(Answers(a));

    int argc = 1;
    char name[] = "olvestra_bench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    SetUp(app);
    WindowSet windows;
    windows.ShowMain();
    windows.BasicStatistics()->show();
    windows.Regression()->show();
    ProcessUntilIdle();
    // The first click comes once the work the program times from the main
    // window's first paint is done, as a user's would.
    // The loop waits for the next event, which the deadline's expiry is at
    // the latest.
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(5000);
    while (!windows.MemoFacesLoaded() && deadline.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (!windows.MemoFacesLoaded())
        return Fail("session", 0, "the memos' faces were not loaded within 5 s");
    ProcessUntilIdle();

    Recorders recorders;
    Script script(windows.Prompt());
    for (Analysis analysis : kAnalyses) {
        const char* id = Name(analysis);
        if (!only.empty() && only != id) continue;
        QWidget* window = WindowOf(windows, analysis);
        auto* button = window->findChild<QPushButton*>(QStringLiteral("Button1"));
        if (!button) return Fail(id, 0, "no Button1");
        Canvas canvas(window);
        long long growth = -1;
        for (int run = 1; run <= runs; ++run) {
            script.Load(answers[static_cast<std::size_t>(analysis)]);
            const Held before = HeldBy(window);

            const bool marked = std::find(marks.begin(), marks.end(), run) != marks.end();
            const auto start = Clock::now();
            long long clicked = 0;
            if (marked) {
                olvestra_bench_marked_run(button, start, &clicked);
            } else {
                button->click();
                clicked = Nanoseconds(start);
                ProcessUntilIdle();
            }
            const long long idle = Nanoseconds(start);
            canvas.Render();
            const long long elapsed = Nanoseconds(start);

            const Held after = HeldBy(window);
            if (!recorders.shown.empty()) return Fail(id, run, recorders.shown.front());
            if (script.Unused() != 0 || script.Unscripted() != 0)
                return Fail(id, run, "the prompts did not match the script");
            const long long added = after.Total() - before.Total();
            if (growth < 0) growth = added;
            if (added <= 0 || added != growth)
                return Fail(id, run,
                            "wrote " + std::to_string(added) + " points and lines, run 1 wrote " +
                                std::to_string(growth));
            // The whole run, then its parts: the handler, the events it left, the render.
            std::printf("run %s %d %lld %lld %lld %lld\n", id, run, elapsed, clicked,
                        idle - clicked, elapsed - idle);
            if (std::find(marks.begin(), marks.end(), run) != marks.end()) {
                std::vector<long long> floors;
                for (int k = 0; k < 3; ++k) floors.push_back(olvestra_bench_floor(window, &canvas));
                std::printf("floor %s %d %lld\n", id, run, Median(floors));
                std::printf("held %s %d %lld %lld\n", id, run, after.points, after.lines);
                if (!snapshots.empty())
                    window->grab().save(QString::fromStdString(snapshots + "/" + id + "-" +
                                                               std::to_string(run) + ".png"));
                // Where the floor goes: each chart's redraw from its data.
                for (QCustomPlot* chart : window->findChildren<QCustomPlot*>()) {
                    const auto replot = Clock::now();
                    chart->replot(QCustomPlot::rpQueuedRefresh);
                    std::printf("chart %s %d %s %lld\n", id, run, qPrintable(chart->objectName()),
                                Nanoseconds(replot));
                }
                ProcessUntilIdle();
            }
        }
    }
    std::printf("rss_peak_kib %lld\n", StatusKib("VmHWM:"));
    std::printf("rss_kib %lld\n", StatusKib("VmRSS:"));
    std::fflush(stdout);
    return 0;
}

namespace {

long long HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
}

}  // namespace

int MemoryMain(int count) {
    int argc = 1;
    char name[] = "olvestra_bench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    SetUp(app);

    // A chart and a memo as the regression window has them, shown and painted
    // before and after, so that only what the points and lines keep is counted.
    olv::Chart chart;
    chart.resize(400, 250);
    chart.SetUp(QStringLiteral("chart"));
    olv::ChartSeries* series = chart.AddSeries(QStringLiteral("Series1"), olv::SeriesKind::FastLine,
                                               QStringLiteral("series"), olv::clRed);
    olv::Memo memo;
    memo.resize(217, 129);
    memo.SetLines({});
    chart.show();
    memo.show();
    Canvas chartCanvas(&chart), memoCanvas(&memo);
    auto settle = [&] {
        ProcessUntilIdle();
        chartCanvas.Render();
        memoCanvas.Render();
    };
    olv::AppendPoint(series, 1, "1", olv::clRed);
    memo.Append(std::string("r=1"));
    settle();

    // Regression points and lines: a value with a label of up to 15 digits.
    long long heap = HeapInUse();
    for (int i = 1; i <= count; ++i) {
        const float x = 1 + 0.25f * static_cast<float>(i);
        olv::AppendPoint(series, 3 + 0.8 * x, olv::NumberToText(x), olv::clRed);
    }
    settle();
    const long long pointBytes = HeapInUse() - heap;

    heap = HeapInUse();
    for (int i = 1; i <= count; ++i)
        memo.Append("a=" + olv::NumberToText(1 + 0.25f * static_cast<float>(i)));
    settle();
    const long long lineBytes = HeapInUse() - heap;

    std::printf("bytes_per_point %.1f\n", static_cast<double>(pointBytes) / count);
    std::printf("bytes_per_line %.1f\n", static_cast<double>(lineBytes) / count);
    std::fflush(stdout);
    return 0;
}

}  // namespace bench
