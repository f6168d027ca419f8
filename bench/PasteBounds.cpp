#include "bench/PasteBounds.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "analyses/ValueEntry.h"
#include "bench/Child.h"
#include "core/Conversions.h"
#include "core/Notices.h"
#include "core/Prompt.h"
#include "desktop/Application.h"
#include "desktop/GuardedHandler.h"
#include "prompt/PromptDialog.h"
#include "stats/Samples.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

// A figure of /proc/self/status in KiB ("VmRSS", "VmHWM").
long StatusKiB(const std::string& key) {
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
        timer_.start(0);
    }
    double pasteSeconds = -1;
    Clock::time_point okAt;
    int dialogs = 0;

private:
    void Look() {
        auto* dialog = qobject_cast<olv::PromptDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || dialog->property("benchSeen").toBool()) return;
        dialog->setProperty("benchSeen", true);
        if (++dialogs > 1) {
            dialog->findChild<QPushButton*>(QStringLiteral("PromptCancel"))->click();
            return;
        }
        const auto start = Clock::now();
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

}  // namespace bench
