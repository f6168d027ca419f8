// A long afternoon in one process: the five real windows offscreen, and a
// seeded random session of runs of the three analyses with valid, mistyped
// and hostile answers, the help window and the launcher opened and closed in
// between. After every run each memo, series and edit must hold what it held
// before plus exactly what the computations without windows write for the
// same answers, up to the same error; every failure names its seed and run.
//
//   soak_test [--seed N] [--runs N] [--only RUN] [--dialogs PERCENT]
//             [--separator S] [--checkpoint N]
//
// --only replays one run on fresh windows; --dialogs is the share of short
// runs answered in the real prompt dialog and message boxes (10).
#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/Conversions.h"
#include "desktop/Application.h"
#include "tests/soak/Session.h"

namespace olv::soak {
namespace {

Options& TheOptions() {
    static Options options;
    return options;
}

// The session runs once, for whichever test asks first.
const Report& SessionReport() {
    static const Report report = [] {
        const Options& o = TheOptions();
        Report r = RunSession(o);
        std::printf("soak: seed %llu, %d runs (%d through the dialogs), %lld prompts, %.1f s\n",
                    static_cast<unsigned long long>(o.seed), r.runs, r.dialogRuns, r.prompts,
                    r.seconds);
        std::printf(
            "soak: the windows hold %lld points and %lld memo lines; %lld chart redraws; "
            "%d edits of memos by hand\n",
            r.points, r.lines, r.replots, r.typed);
        for (const auto& [outcome, count] : r.outcomes)
            std::printf("soak:   %4d  %s\n", count, outcome.c_str());
        return r;
    }();
    return report;
}

TEST(Soak, EveryRunKeepsWhatWasThereAndAddsExactlyItsOwnOutput) {
    const Report& report = SessionReport();
    const std::size_t shown = std::min<std::size_t>(report.failures.size(), 25);
    for (std::size_t k = 0; k < shown; ++k) ADD_FAILURE() << report.failures[k];
    EXPECT_EQ(report.failures.size(), 0u) << report.failures.size() - shown << " more not shown";
}

// A session that never meets some kind of end proves little about it: in
// each analysis the answers must reach completions, conversion errors and
// floating-point faults, and some runs must go through the real dialogs.
TEST(Soak, TheSessionMeetsEveryKindOfEnd) {
    const Report& report = SessionReport();
    if (TheOptions().only > 0 || report.runs < 200) GTEST_SKIP() << "a session of 200 runs or more";
    for (const char* analysis : {"trend", "basic statistics", "regression"}) {
        int complete = 0, conversion = 0, faults = 0;
        for (const auto& [outcome, count] : report.outcomes) {
            if (outcome.rfind(analysis, 0) != 0) continue;
            const std::string end = outcome.substr(std::strlen(analysis) + 2);
            if (end.rfind("complete", 0) == 0)
                complete += count;
            else if (end.rfind("conversion error", 0) == 0)
                conversion += count;
            else if (end.rfind("Floating point", 0) == 0 || end.rfind("Invalid", 0) == 0)
                faults += count;
        }
        EXPECT_GT(complete, 0) << analysis;
        EXPECT_GT(conversion, 0) << analysis;
        EXPECT_GT(faults, 0) << analysis;
    }
    EXPECT_GT(report.dialogRuns, 0);
    EXPECT_GT(report.taggedRuns, 0);
}

// What the process holds beyond the windows' data must stay put: over the
// second half of the session, resident memory may grow by no more than the
// points and memo lines appended meanwhile, each at about four times what
// one costs on the heap (117 bytes a point, 655 a line: bench/RESULTS.md),
// plus a fixed allowance for the allocator's and the caches' slack. Lines
// the user deletes by hand are not taken off: their memory need not return.
TEST(Soak, ResidentMemoryGrowsOnlyWithTheDataTheWindowsHold) {
#ifdef OLVESTRA_SOAK_SANITIZED
    GTEST_SKIP() << "under AddressSanitizer resident memory is the sanitizer's";
#endif
    const Report& report = SessionReport();
    if (report.memory.size() < 100) GTEST_SKIP() << "a session of 100 runs or more";
    constexpr long long kPerPoint = 512, kPerLine = 2560, kSlack = 8ll << 20;
    const MemorySample& mid = report.memory[report.memory.size() / 2];
    const MemorySample& end = report.memory.back();
    ASSERT_GT(mid.resident, 0) << "/proc/self/statm unreadable";
    const long long points = end.points - mid.points, lines = end.lines - mid.lines;
    const long long growth = end.resident - mid.resident;
    const long long allowed = points * kPerPoint + lines * kPerLine + kSlack;
    const double heap = 117.0 * static_cast<double>(points) + 655.0 * static_cast<double>(lines);
    std::printf(
        "soak: resident %.1f MiB after run %d, %.1f MiB after run %d, %.1f MiB after run %d\n",
        report.memory.front().resident / 1048576.0, report.memory.front().run,
        mid.resident / 1048576.0, mid.run, end.resident / 1048576.0, end.run);
    std::printf(
        "soak: second half: %lld points and %lld lines appended; resident %+.2f MiB, "
        "%.2f times their heap at 117 and 655 bytes each; allowed %.1f MiB\n",
        points, lines, growth / 1048576.0, heap > 0 ? growth / heap : 0.0, allowed / 1048576.0);
    EXPECT_LE(growth, allowed) << "resident memory grew " << growth << " bytes while the windows "
                               << "were given " << points << " points and " << lines << " lines";
}

bool TakeOption(int& k, int argc, char** argv, const char* name, std::string& value) {
    const std::string arg = argv[k];
    const std::string prefix = std::string(name) + "=";
    if (arg.rfind(prefix, 0) == 0) {
        value = arg.substr(prefix.size());
        return true;
    }
    if (arg == name && k + 1 < argc) {
        value = argv[++k];
        return true;
    }
    return false;
}

// The offscreen platform says, each time a window is raised or sized, that it
// cannot: nothing the soak needs to hear.
QtMessageHandler g_qtHandler = nullptr;
void QuietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support"))) return;
    if (g_qtHandler) g_qtHandler(type, context, message);
}

}  // namespace
}  // namespace olv::soak

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    olv::soak::Options& o = olv::soak::TheOptions();
    o.program = argv[0];
    for (int k = 1; k < argc; ++k) {
        std::string v;
        using olv::soak::TakeOption;
        if (TakeOption(k, argc, argv, "--seed", v))
            o.seed = std::stoull(v);
        else if (TakeOption(k, argc, argv, "--runs", v))
            o.runs = std::stoi(v);
        else if (TakeOption(k, argc, argv, "--only", v))
            o.only = std::stoi(v);
        else if (TakeOption(k, argc, argv, "--dialogs", v))
            o.dialogs = std::stoi(v);
        else if (TakeOption(k, argc, argv, "--separator", v))
            o.separator = v;
        else if (TakeOption(k, argc, argv, "--checkpoint", v))
            o.checkpoint = std::max(1, std::stoi(v));
        else {
            std::fprintf(stderr, "soak_test: unknown argument %s\n", argv[k]);
            return 2;
        }
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    olv::SetUpApplication(app);
    olv::SetDecimalSeparator(o.separator);
    olv::soak::g_qtHandler = qInstallMessageHandler(olv::soak::QuietPlatform);
    olv::soak::InstallDeathNotes();
    return RUN_ALL_TESTS();
}
