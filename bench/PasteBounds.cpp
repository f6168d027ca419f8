#include "bench/PasteBounds.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "analyses/ValueEntry.h"
#include "app/WindowSet.h"
#include "bench/Child.h"
#include "core/Conversions.h"
#include "core/Notices.h"
#include "core/Prompt.h"
#include "desktop/Application.h"
#include "desktop/GuardedHandler.h"
#include "prompt/PromptDialog.h"
#include "stats/Samples.h"
#include "windows/BasicStatisticsWindow.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

// A figure of /proc/self/status in KiB ("VmRSS", "VmHWM").
long StatusKiB(const std::string& key) {
    // atol skips the blanks after the colon and stops at the unit, so "VmRSS:   1234 kB" gives
    // 1234. A key that is not found gives -1.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0) return std::atol(line.c_str() + key.size() + 1);
    return -1;
}

// Restarts the peak (VmHWM) from the current resident size.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Pastes into the first dialog and presses "OK"; cancels any later one.
class Paster : public QObject {
public:
    Paster() {
        connect(&timer_, &QTimer::timeout, this, &Paster::Look);
        // With interval 0 the timer fires on each turn of the event loop, also the one that runs
        // while the entry waits for its dialog.
        timer_.start(0);
    }
    double pasteSeconds = -1;
    Clock::time_point okAt;
    int dialogs = 0;

private:
    void Look() {
        auto* dialog = qobject_cast<olv::PromptDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || dialog->property("benchSeen").toBool()) return;
        // Marked before the work, since the timer may find the same dialog still active on a later
        // turn.
        dialog->setProperty("benchSeen", true);
        if (++dialogs > 1) {
            dialog->findChild<QPushButton*>(QStringLiteral("PromptCancel"))->click();
            return;
        }
        const auto start = Clock::now();
        // The key event is delivered within the call, so the time covers the edit's whole handling
        // of the paste.
        QTest::keyClick(dialog->Edit(), Qt::Key_V, Qt::ControlModifier);
        pasteSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        okAt = Clock::now();
        dialog->findChild<QPushButton*>(QStringLiteral("PromptOk"))->click();
    }
    QTimer timer_;
};

}  // namespace

int PasteBoundsMain(long long cells, const std::string& kind) {
    int argc = 1;
    char name[] = "olvestra_bench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    olv::SetUpApplication(app);
    olv::Prompt prompt;
    olv::InstallPromptDialog(prompt);
    olv::SetDecimalSeparator(".");
    olv::SetErrorDisplay([](const std::string&) {});
    olv::SetMathNoticeHandler([](const std::string&) {});

    const long idle = StatusKiB("VmRSS");
    ResetPeak();
    {
        QString text;
        if (kind == "tabs") {
            text = QString(static_cast<qsizetype>(cells - 1), QLatin1Char('\t'));
        } else if (kind == "columns") {
            // Rows "index<TAB>value<TAB>value<TAB>value<TAB>value", as a sheet copies them.
            text.reserve(static_cast<qsizetype>(3 * cells));
            for (long long row = 1; row <= cells / 5; ++row)
                text += QString::number(row) + QStringLiteral("\t1.5\t2\t3\t4\r\n");
        } else {
            text.reserve(static_cast<qsizetype>(2 * cells));
            for (long long i = 0; i < cells; ++i) text += QStringLiteral("1\t");
        }
        QGuiApplication::clipboard()->setText(text);
    }
    Paster paster;
    Clock::time_point end;
    olv::RunGuarded([&] {
        olv::SampleBuffer buffer;
        olv::EnterValuesUntilStop(prompt, "введите очередное значение", buffer);
        end = Clock::now();
    });
    if (paster.pasteSeconds < 0) return 1;
    if (end < paster.okAt) end = Clock::now();  // the entry ended with an error
    const double okSeconds = std::chrono::duration<double>(end - paster.okAt).count();
    const long peak = StatusKiB("VmHWM");
    QGuiApplication::clipboard()->clear();
    QApplication::processEvents();
    const long after = StatusKiB("VmRSS");
    std::printf("paste_bounds %.3f %.3f %ld %ld %ld\n", paster.pasteSeconds, okSeconds, idle, peak,
                after);
    return 0;
}

int PasteHeldMain() {
    int argc = 1;
    char name[] = "olvestra_bench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    olv::SetUpApplication(app);
    olv::SetDecimalSeparator(".");
    // The program's windows, as a user has them: the main window and the
    // basic statistics window shown.
    WindowSet windows;
    windows.ShowMain();
    windows.BasicStatistics()->show();
    olv::SetErrorDisplay([](const std::string&) {});
    olv::SetMathNoticeHandler([](const std::string&) {});
    auto* button = windows.BasicStatistics()->findChild<QPushButton*>(QStringLiteral("Button1"));
    if (!button) return 1;
    // The clipboard is another program's: wait until it offers text.
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    auto offersText = [] {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        const QStringList formats = data ? data->formats() : QStringList();
        return formats.contains(QStringLiteral("text/plain")) ||
               formats.contains(QStringLiteral("text/plain;charset=utf-8"));
    };
    while (!offersText()) {
        if (Clock::now() > deadline) return 1;
        QTest::qWait(20);
    }
    QTest::qWait(200);  // the windows' first drawing done
    const long idle = StatusKiB("VmRSS");
    ResetPeak();
    Paster paster;
    button->click();  // the run: its prompts, the pasted answers, its results
    QTest::qWait(200);
    if (paster.pasteSeconds < 0) return 1;
    const long peak = StatusKiB("VmHWM");
    const long after = StatusKiB("VmRSS");
    std::printf("paste_held %ld %ld %ld %.4f\n", idle, peak, after, paster.pasteSeconds);
    return 0;
}

void MeasurePasteBounds() {
    const struct {
        const char* label;
        const char* cells;
        const char* kind;
    } cases[] = {
        {"1 M cells \"1⇥\" (2 MB)", "1000000", "cells"},
        {"5 M cells \"1⇥\" (10 MB)", "5000000", "cells"},
        {"5 M cells in 1 M rows of 5 columns (21 MB)", "5000000", "columns"},
        {"100 M empty cells (100 MB of tabs)", "100000000", "tabs"},
    };
    std::printf(
        "\n| Paste into the first prompt | Freeze at paste (s) | Freeze at OK (s) | Peak above "
        "idle (MiB) | Left after the run, above idle (MiB) |\n|---|---:|---:|---:|---:|\n");
    for (const auto& c : cases) {
        std::fprintf(stderr, "paste bounds: %s\n", c.label);
        const ChildResult r = RunChild({SelfPath(), "--paste-bounds", c.cells, c.kind},
                                       {{"QT_QPA_PLATFORM", "offscreen"}}, true);
        std::istringstream in(r.output);
        std::string key;
        double paste = 0, ok = 0;
        long idle = 0, peak = 0, after = 0;
        while (in >> key && key != "paste_bounds") {
        }
        if (!r.ok || !(in >> paste >> ok >> idle >> peak >> after)) {
            std::printf("| %s | failed | | | |\n", c.label);
            continue;
        }
        std::printf("| %s | %.3f | %.3f | %.0f | %.0f |\n", c.label, paste, ok,
                    (peak - idle) / 1024.0, (after - idle) / 1024.0);
    }
    std::fflush(stdout);
}

namespace {

struct Spread3 {
    double median = 0, min = 0, max = 0;
};

Spread3 SpreadOfValues(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.front(), v.back()};
}

// Writes the text a case pastes into `path`.
bool WriteCase(const std::string& path, const std::string& kind, long long count) {
    std::ofstream out(path, std::ios::binary);
    if (kind == "tabs") {
        const std::string chunk(1 << 20, '\t');
        long long left = count - 1;
        while (left > 0) {
            const long long n = std::min<long long>(left, static_cast<long long>(chunk.size()));
            out.write(chunk.data(), static_cast<std::streamsize>(n));
            left -= n;
        }
    } else if (kind == "years") {
        for (long long row = 0; row < count; ++row)
            out << 1000000 + row << '\t' << (row % 97) << ".5\n";
    } else {
        for (long long i = 0; i < count; ++i) out << "1\t";
    }
    return static_cast<bool>(out);
}

}  // namespace

void MeasurePasteBoundsHeld(int repetitions) {
    const char* display = std::getenv("DISPLAY");
    const std::string xclip = FindOnPath("xclip");
    std::printf(
        "\n| Paste from another program (X server, clipboard held by xclip) | Resident before "
        "(MiB) | Peak above it (MiB) | Left after the run, above it (MiB) | Freeze at paste (s) | "
        "Goal |\n|---|---:|---:|---:|---:|---|\n");
    if (!display || !*display || xclip.empty()) {
        std::printf("| not measured: %s | | | | | |\n",
                    xclip.empty() ? "no xclip on PATH" : "no DISPLAY (run under Xvfb)");
        std::fflush(stdout);
        return;
    }
    const struct {
        const char* label;
        const char* kind;
        long long count;
        double goal;  // MiB above the resident size before; 0: information
    } cases[] = {
        {"5 M cells \"1⇥\" (10 MB)", "cells", 5000000, 100},
        {"2.5 M rows \"year⇥value\" (30 MB)", "years", 2500000, 0},
        {"100 M empty cells (100 MB of tabs)", "tabs", 100000000, 200},
    };
    char scratch[] = "/tmp/olvestra-paste-XXXXXX";
    if (!mkdtemp(scratch)) {
        std::printf("| not measured: no scratch folder | | | | | |\n");
        return;
    }
    const std::string file = std::string(scratch) + "/paste.txt";
    // The targets a holder offers: UTF-8 text as X names it, or the MIME type
    // a spreadsheet or a browser offers beside it.
    const struct {
        const char* name;
        const char* target;
    } targets[] = {{"UTF8_STRING", "UTF8_STRING"},
                   {"text/plain;charset=utf-8", "text/plain;charset=utf-8"}};
    for (const auto& c : cases) {
        if (!WriteCase(file, c.kind, c.count)) {
            std::printf("| %s | failed to write | | | | |\n", c.label);
            continue;
        }
        for (const auto& t : targets) {
            const std::string label = std::string(c.label) + ", as " + t.name;
            std::vector<double> base, peak, after, freeze;
            for (int k = 0; k < repetitions; ++k) {
                std::fprintf(stderr, "paste from another program: %s, %d of %d\n", label.c_str(),
                             k + 1, repetitions);
                const int holder = StartBackground(
                    {xclip, "-quiet", "-selection", "clipboard", "-t", t.target, "-i", file});
                const ChildResult r =
                    RunChild({SelfPath(), "--paste-held"}, {{"QT_QPA_PLATFORM", "xcb"}}, true);
                StopBackground(holder);
                std::istringstream in(r.output);
                std::string key;
                long idle = 0, top = 0, left = 0;
                double seconds = 0;
                while (in >> key && key != "paste_held") {
                }
                if (!r.ok || !(in >> idle >> top >> left >> seconds)) continue;
                freeze.push_back(seconds);
                base.push_back(idle / 1024.0);
                peak.push_back((top - idle) / 1024.0);
                after.push_back((left - idle) / 1024.0);
            }
            if (base.empty()) {
                std::printf("| %s | failed | | | | |\n", label.c_str());
                continue;
            }
            const Spread3 b = SpreadOfValues(base), p = SpreadOfValues(peak),
                          a = SpreadOfValues(after), f = SpreadOfValues(freeze);
            std::string goal = "information";
            if (c.goal > 0) {
                char text[64];
                std::snprintf(text, sizeof text, "< %.0f: %s", c.goal,
                              p.max < c.goal ? "met" : "**missed**");
                goal = text;
            }
            std::printf(
                "| %s | %.0f (%.0f–%.0f) | %.0f (%.0f–%.0f) | %.0f (%.0f–%.0f) | %.3f (%.3f–%.3f) "
                "| %s |\n",
                label.c_str(), b.median, b.min, b.max, p.median, p.min, p.max, a.median, a.min,
                a.max, f.median, f.min, f.max, goal.c_str());
            std::fflush(stdout);
        }
    }
    std::remove(file.c_str());
    rmdir(scratch);
}

}  // namespace bench
