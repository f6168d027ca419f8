// olvestra_bench: the figures of the README's "Performance" table.
//
//   olvestra_bench            the full measurement (several minutes)
//   olvestra_bench --smoke    every step with tiny counts, for CI; times are
//                             printed, never judged
//
// Each figure is measured in child processes (see Session.h) and given as the
// median over its repetitions with their min and max. Under xvfb-run the
// start-up is measured on the X server as well as offscreen.
#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <sched.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/Child.h"
#include "bench/PasteBounds.h"
#include "bench/PasteEntry.h"
#include "bench/Session.h"
#include "bench/Workloads.h"
#include "core/Conversions.h"

namespace bench {
namespace {

// The defaults describe the full measurement. The command line can change only sessions, runs,
// pairs and callgrind; the other counts come from here or from SmokeOptions.
struct Options {
    int sessions = 3;      // processes, each one long day of runs
    int runs = 1000;       // consecutive runs of each analysis per session
    int pairs = 20;        // start-up pairs per platform
    int arithmetic = 101;  // native repetitions of each analysis's arithmetic
    int callgrind = 2;     // callgrind runs of each (the counts repeat exactly)
    int memoryCount = 100000;
    int memoryRepeats = 3;
};

// With 3 runs, Marks gives 1 and 3, and ReferenceRun gives 1, so PrintTable leaves out the row
// that compares the last run with the reference run. Zero callgrind runs mean that valgrind is
// neither started nor missed in the notes.
Options SmokeOptions() {
    Options o;
    o.sessions = 1;
    o.runs = 3;
    o.pairs = 1;
    o.arithmetic = 3;
    o.callgrind = 0;
    o.memoryCount = 1000;
    o.memoryRepeats = 1;
    return o;
}

// A NaN median stands for "not measured": Format then prints a dash and Goal gives the limit
// without a verdict.
struct Spread {
    double median = NAN, min = NAN, max = NAN;
    bool Valid() const { return !std::isnan(median); }
};

// Works on its own copy because it sorts. An even count takes the mean of the two middle values:
// 4, 1, 3, 2 gives (2 + 3) / 2 = 2.5. An empty vector gives an invalid Spread rather than an
// error.
Spread SpreadOf(std::vector<double> v) {
    Spread s;
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    s.median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    s.min = v.front();
    s.max = v.back();
    return s;
}

// Ends the whole benchmark, not just one figure: the table is printed after the session, memory,
// arithmetic and start-up steps, so a failure in one of them leaves no table.
[[noreturn]] void Die(const std::string& message) {
    std::fprintf(stderr, "olvestra_bench: %s\n", message.c_str());
    std::exit(1);
}

// "key a b c" lines of a child's output.
std::vector<std::vector<std::string>> Records(const std::string& output) {
    // Blank lines are dropped, so a record holds at least one word and callers may read rec[0]
    // unchecked. Further words need a size check.
    std::vector<std::vector<std::string>> records;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::vector<std::string> record;
        for (std::string w; words >> w;) record.push_back(w);
        if (!record.empty()) records.push_back(record);
    }
    return records;
}

// The runs at which times and floors are reported: 1, 10, 100 and the last.
std::vector<int> Marks(int runs) {
    // The strict comparison below keeps the last run from being listed twice: 100 runs give 1, 10,
    // 100, and 1000 runs give 1, 10, 100, 1000.
    std::vector<int> marks;
    for (int m : {1, 10, 100})
        if (m < runs) marks.push_back(m);
    marks.push_back(runs);
    return marks;
}

// The time given for run m: the median of runs m - 4 .. m (run m alone for
// m < 5), so that one run slowed by the rest of the machine does not decide
// a figure.
double RunTime(const std::map<int, double>& runs, int m) {
    // For m = 10 the window holds runs 6 to 10 and the result is the third smallest time. at()
    // throws on a missing run, so the caller must first check that the runs are complete.
    std::vector<double> window;
    for (int r = m < 5 ? m : m - 4; r <= m; ++r) window.push_back(runs.at(r));
    std::sort(window.begin(), window.end());
    return window[window.size() / 2];
}

// The run the last one is compared with: the 10th, once the first runs'
// one-time costs (fonts, glyphs, buffers) are paid, or the first in a short session.
int ReferenceRun(int runs) { return runs > 10 ? 10 : 1; }

// The figures of one analysis over all sessions.
struct AnalysisFigures {
    // The keys are the marks, not all runs, and each session adds one value per mark. The printed
    // spread is therefore taken over sessions.
    std::map<int, std::vector<double>> runMs;  // by run number
    std::map<int, std::vector<double>> floorRatio;
    std::vector<double> growth;               // last run / run 1
    std::vector<double> lateGrowth;           // last run / reference run
    std::vector<double> worstFloorRatio;      // the greatest run / floor of the marks
    // Assigned, not added up, so the values of the last session remain.
    long long heldPoints = 0, heldLines = 0;  // at the last run
    // Taken over the repetitions inside one child process, unlike the vectors here, whose spread
    // is worked out when the table is printed.
    Spread arithmeticUs;
    std::vector<double> instructions;
    std::vector<double> instructionsWithoutTexts;  // NumberToText and IntegerToText left out
    long long lines = 0, points = 0;               // written by the arithmetic
};

// Equal indexes belong to the same pair. The ratio is kept per pair, so its median need not equal
// the quotient of the two median times.
struct StartupFigures {
    std::string platform;
    std::vector<double> programMs, minimalMs, ratio;
};

// Filled by the four Measure functions below and then read by PrintTable. A vector left empty ends
// up as dashes in the table.
struct Figures {
    std::map<Analysis, AnalysisFigures> analyses;
    std::vector<double> peakMiB;
    std::vector<double> regressionPeakMiB;  // a session of regression runs alone
    std::vector<double> bytesPerPoint, bytesPerLine;
    std::vector<StartupFigures> startup;
    std::vector<std::string> notes;
};

const std::map<std::string, std::string> kOffscreen = {{"QT_QPA_PLATFORM", "offscreen"}};

// Each session is a fresh child process whose output is folded into one value per figure. A failed
// child or an incomplete set of runs stops the benchmark, so no median rests on fewer sessions
// than the table states.
void MeasureSessions(const Options& o, Figures& f) {
    const std::vector<int> marks = Marks(o.runs);
    std::vector<std::string> argv = {SelfPath(), "--session", std::to_string(o.runs)};
    // The child must report a floor for each of these marks, because floors[a].at(m) below throws
    // if one is absent.
    for (int m : marks) argv.push_back(std::to_string(m));
    for (int s = 1; s <= o.sessions; ++s) {
        std::fprintf(stderr, "session %d of %d: %d runs of each analysis\n", s, o.sessions, o.runs);
        const ChildResult r = RunChild(argv, kOffscreen, true);
        if (!r.ok) Die("a session failed");
        std::map<Analysis, std::map<int, double>> runs, floors;
        for (const auto& rec : Records(r.output)) {
            Analysis a;
            // The size is tested before ParseAnalysis reads rec[1]. Records with other keys or
            // unknown analyses are passed over.
            if ((rec[0] == "run" || rec[0] == "floor" || rec[0] == "held") && rec.size() >= 4 &&
                ParseAnalysis(rec[1], a)) {
                const int run = std::stoi(rec[2]);
                // Nanoseconds become milliseconds: 2500000 is stored as 2.5.
                if (rec[0] == "run") runs[a][run] = std::stod(rec[3]) / 1e6;
                if (rec[0] == "floor") floors[a][run] = std::stod(rec[3]) / 1e6;
                if (rec[0] == "held" && run == o.runs && rec.size() >= 5) {
                    f.analyses[a].heldPoints = std::stoll(rec[3]);
                    f.analyses[a].heldLines = std::stoll(rec[4]);
                }
            } else if (rec[0] == "rss_peak_kib" && rec.size() >= 2) {
                f.peakMiB.push_back(std::stod(rec[1]) / 1024);
            }
        }
        for (Analysis a : kAnalyses) {
            AnalysisFigures& af = f.analyses[a];
            // The map is keyed by run number, so its size counts distinct runs. Without this
            // check, runs[a][m] below would quietly insert 0 ms for a missing run.
            if (static_cast<int>(runs[a].size()) != o.runs)
                Die(std::string("missing runs of ") + Name(a));
            double worst = 0;
            for (int m : marks) {
                af.runMs[m].push_back(RunTime(runs[a], m));
                // Uses the time of this single run, not the smoothed one from RunTime, because the
                // floor is recorded under the same run number: 6 ms over a floor of 2.4 ms gives
                // 2.5.
                af.floorRatio[m].push_back(runs[a][m] / floors[a].at(m));
                worst = std::max(worst, runs[a][m] / floors[a].at(m));
            }
            // The maximum is taken within a session, so its median can exceed that of every mark.
            // Ratios of 1 and 3 in one session and 3 and 1 in the next give each mark a median of
            // 2, but a worst of 3.
            af.worstFloorRatio.push_back(worst);
            af.growth.push_back(RunTime(runs[a], o.runs) / runs[a][1]);
            // With 1000 runs this is the median of runs 996 to 1000 over the median of runs 6 to
            // 10. With 10 runs or fewer the reference is run 1 and the value equals growth.
            af.lateGrowth.push_back(RunTime(runs[a], o.runs) /
                                    RunTime(runs[a], ReferenceRun(o.runs)));
        }
    }
}

// The regression runs get a process of their own, because a peak covers the whole life of a
// process and would include the other analyses. This is done once, so its median, min and max are
// the same number.
void MeasureMemory(const Options& o, Figures& f) {
    std::fprintf(stderr, "memory: %d regression runs alone\n", o.runs);
    // The run count is passed twice: first as the number of runs, then as the only mark.
    const ChildResult alone = RunChild({SelfPath(), "--session", std::to_string(o.runs),
                                        std::to_string(o.runs), "--only", "regression"},
                                       kOffscreen, true);
    if (!alone.ok) Die("the regression session failed");
    for (const auto& rec : Records(alone.output))
        if (rec[0] == "rss_peak_kib" && rec.size() >= 2)
            f.regressionPeakMiB.push_back(std::stod(rec[1]) / 1024);
    for (int k = 0; k < o.memoryRepeats; ++k) {
        const ChildResult r =
            RunChild({SelfPath(), "--memory", std::to_string(o.memoryCount)}, kOffscreen, true);
        if (!r.ok) Die("the memory measurement failed");
        for (const auto& rec : Records(r.output)) {
            if (rec[0] == "bytes_per_point") f.bytesPerPoint.push_back(std::stod(rec[1]));
            if (rec[0] == "bytes_per_line") f.bytesPerLine.push_back(std::stod(rec[1]));
        }
    }
}

// Times come from a native child and instruction counts from separate runs under callgrind, which
// slows the program too much for its times to mean anything. Without valgrind the native part is
// still measured.
void MeasureArithmetic(const Options& o, Figures& f) {
    const std::string valgrind = FindOnPath("valgrind");
    if (o.callgrind > 0 && valgrind.empty())
        f.notes.push_back("valgrind is not installed: no instruction counts");
    for (Analysis a : kAnalyses) {
        AnalysisFigures& af = f.analyses[a];
        const ChildResult r =
            RunChild({SelfPath(), "--arithmetic", Name(a), std::to_string(o.arithmetic)}, {}, true);
        if (!r.ok) Die(std::string("the arithmetic of ") + Name(a) + " failed");
        for (const auto& rec : Records(r.output))
            if (rec[0] == "arithmetic_ns" && rec.size() >= 6) {
                // The order median, min, max is the one ArithmeticMain prints and also the field
                // order of Spread. Nanoseconds become microseconds.
                af.arithmeticUs = {std::stod(rec[1]) / 1e3, std::stod(rec[2]) / 1e3,
                                   std::stod(rec[3]) / 1e3};
                // These native counts are also what the output of the callgrind runs is compared
                // with further down.
                af.lines = std::stoll(rec[4]);
                af.points = std::stoll(rec[5]);
            }
        if (valgrind.empty()) continue;
        // Even runs count all of it; odd runs leave out the number texts: the
        // collection toggles off on entering NumberToText or IntegerToText and
        // on again on leaving them.
        for (int k = 0; k < 2 * o.callgrind; ++k) {
            // mkdtemp writes the final name over the X characters, so this must be a writable
            // array. Each run gets its own folder, so an earlier output file can't be read by
            // mistake.
            char dir[] = "/tmp/olvestra-bench-XXXXXX";
            if (!mkdtemp(dir)) Die("no temporary folder");
            const std::string file = std::string(dir) + "/callgrind.out";
            std::fprintf(stderr, "callgrind: %s arithmetic\n", Name(a));
            // Collection starts switched off and is toggled on entering and leaving
            // olvestra_bench_arithmetic, so the start of the process and the printing are not
            // counted. Renaming that function means changing this text too.
            std::vector<std::string> argv = {valgrind, "--tool=callgrind", "--collect-atstart=no",
                                             "--toggle-collect=olvestra_bench_arithmetic",
                                             "--callgrind-out-file=" + file};
            if (k % 2) {
                argv.push_back("--toggle-collect=olv::NumberToText*");
                argv.push_back("--toggle-collect=olv::IntegerToText*");
            }
            for (const char* arg : {"--arithmetic", Name(a), "1"}) argv.push_back(arg);
            // The program path goes before its own three arguments and after valgrind's options.
            // The child then runs a single repetition, so the total is the cost of one run.
            argv.insert(argv.end() - 3, SelfPath());
            const ChildResult c = RunChild(argv, {}, true, true);
            if (!c.ok) Die(std::string("callgrind of ") + Name(a) + " failed");
            // Under valgrind the run must still write all it writes natively.
            for (const auto& rec : Records(c.output))
                if (rec[0] == "arithmetic_ns" && rec.size() >= 6 &&
                    (std::stoll(rec[4]) != af.lines || std::stoll(rec[5]) != af.points))
                    Die(std::string("under callgrind the ") + Name(a) +
                        " arithmetic wrote other output");
            std::ifstream in(file);
            std::string line;
            // Stays NaN unless a line starts with one of the two keys. stod takes the first number
            // after the colon, and a later matching line replaces an earlier one.
            double total = NAN;
            while (std::getline(in, line))
                if (line.rfind("totals:", 0) == 0 || line.rfind("summary:", 0) == 0)
                    total = std::stod(line.substr(line.find(':') + 1));
            // The file has to go first, since rmdir removes only an empty folder. Both go before
            // the NaN check, which may end the process.
            std::remove(file.c_str());
            rmdir(dir);
            if (std::isnan(total)) Die("no totals in the callgrind output");
            (k % 2 ? af.instructionsWithoutTexts : af.instructions).push_back(total);
        }
    }
}

// Both programs are expected in the same folder as the benchmark itself.
void MeasureStartup(const Options& o, Figures& f) {
    const std::string program = SelfDirectory() + "/olvestra_startup_probe";
    const std::string minimal = SelfDirectory() + "/minimal_qt";
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> platforms = {
        {"offscreen", kOffscreen}};
    // An empty DISPLAY counts as unset. PrintTable compares the platform name with "Xvfb" to
    // attach the start-up goal, so the two texts must change together.
    const char* display = std::getenv("DISPLAY");
    if (display && *display)
        platforms.push_back({std::string("Xvfb"), {{"QT_QPA_PLATFORM", "xcb"}}});
    else
        f.notes.push_back("no DISPLAY: start-up on Xvfb not measured (run under xvfb-run)");
    for (const auto& [name, env] : platforms) {
        std::fprintf(stderr, "start-up, %s: %d pairs\n", name.c_str(), o.pairs);
        StartupFigures s;
        s.platform = name;
        // One pair first, not counted: the libraries come into the page cache.
        for (int k = -1; k < o.pairs; ++k) {
            double seconds[2];
            // The order alternates so that neither program always profits from running second. k =
            // -1 and k = 1 start with the program, k = 0 with the minimal one. The test is != 0
            // because -1 % 2 is -1 in C++.
            const bool programFirst = k % 2 != 0;
            for (int j = 0; j < 2; ++j) {
                const bool isProgram = (j == 0) == programFirst;
                const ChildResult r = RunChild({isProgram ? program : minimal}, env, false, true);
                if (!r.ok) Die((isProgram ? program : minimal) + " failed on " + name);
                // Index 0 is the program and index 1 the minimal one, whichever ran first.
                seconds[isProgram ? 0 : 1] = r.seconds;
            }
            if (k < 0) continue;
            s.programMs.push_back(seconds[0] * 1e3);
            s.minimalMs.push_back(seconds[1] * 1e3);
            s.ratio.push_back(seconds[0] / seconds[1]);
        }
        f.startup.push_back(s);
    }
}

std::string Format(double v, int decimals) {
    if (std::isnan(v)) return "–";
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// A goal: the figure's median against a limit, "≤" or "<".
std::string Goal(const Spread& s, double limit, const char* relation,
                 const std::string& limitText) {
    if (!s.Valid()) return std::string(relation) + " " + limitText;
    // The verdict uses the unrounded median: 3.004 is printed as 3.00 and still misses a limit of
    // 3. A relation other than "<" is treated as "≤".
    const bool met = std::string(relation) == "<" ? s.median < limit : s.median <= limit;
    return std::string(relation) + " " + limitText + (met ? ": met" : ": **missed**");
}

// Writes the same five columns as the table header in PrintTable; an empty goal leaves the last
// cell blank.
void Row(const std::string& figure, const Spread& s, int decimals, const std::string& goal = "") {
    std::printf("| %s | %s | %s | %s | %s |\n", figure.c_str(), Format(s.median, decimals).c_str(),
                Format(s.min, decimals).c_str(), Format(s.max, decimals).c_str(), goal.c_str());
}

std::string Today() {
    const std::time_t now = std::time(nullptr);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d", std::localtime(&now));
    return text;
}

// The CPUs this process may run on (its affinity, as nproc counts them), and
// the machine's online CPUs when the affinity cannot be read.
long UsableCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
    return sysconf(_SC_NPROCESSORS_ONLN);
}

std::string CpuModel() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
    return "unknown";
}

void PrintTable(const Options& o, const Figures& f, bool smoke) {
    std::printf("Olvestra benchmark, %s%s\n", Today().c_str(),
                smoke ? " (smoke: tiny counts, figures not meaningful)" : "");
    std::printf("Machine: %ld usable CPUs (affinity, nproc) of %ld online, %s; Qt %s\n",
                UsableCpus(), sysconf(_SC_NPROCESSORS_ONLN), CpuModel().c_str(), qVersion());
    std::printf(
        "Repetitions: %d sessions of %d runs of each analysis, %d start-up pairs per "
        "platform, %d native and %d callgrind runs of each arithmetic\n\n",
        o.sessions, o.runs, o.pairs, o.arithmetic, o.callgrind);
    std::printf("| Figure | Median | Min | Max | Goal |\n|---|---:|---:|---:|---|\n");
    const std::vector<int> marks = Marks(o.runs);
    const std::string last = std::to_string(o.runs);
    for (Analysis a : kAnalyses) {
        const AnalysisFigures& af = f.analyses.at(a);
        const std::string title = Title(a);
        for (int m : marks)
            Row(title + ": run " + std::to_string(m) + " (ms)", SpreadOf(af.runMs.at(m)), 2);
        Row(title + ": run " + last + " / run 1", SpreadOf(af.growth), 2);
        if (ReferenceRun(o.runs) != 1)
            Row(title + ": run " + last + " / run " + std::to_string(ReferenceRun(o.runs)),
                SpreadOf(af.lateGrowth), 2, Goal(SpreadOf(af.lateGrowth), 1.3, "≤", "1.3"));
        for (int m : marks)
            Row(title + ": run " + std::to_string(m) + " / floor", SpreadOf(af.floorRatio.at(m)), 2,
                Goal(SpreadOf(af.floorRatio.at(m)), 3, "≤", "3"));
        Row(title + ": greatest run / floor of these runs", SpreadOf(af.worstFloorRatio), 2,
            Goal(SpreadOf(af.worstFloorRatio), 3, "≤", "3"));
        std::printf("| %s: held after run %d | %lld points, %lld memo lines | | | |\n",
                    title.c_str(), o.runs, af.heldPoints, af.heldLines);
    }
    // Under a virtual X server both programs pay for the connection and the
    // window system as a user's do; offscreen is given for information.
    for (const StartupFigures& s : f.startup) {
        Row("start-up, " + s.platform + ": program (ms)", SpreadOf(s.programMs), 1);
        Row("start-up, " + s.platform + ": minimal Qt program (ms)", SpreadOf(s.minimalMs), 1);
        Row("start-up, " + s.platform + ": program / minimal", SpreadOf(s.ratio), 2,
            s.platform == "Xvfb" ? Goal(SpreadOf(s.ratio), 1.3, "≤", "1.3") : "");
    }
    Row("peak resident memory after " + last + " runs of each analysis, regression last (MiB)",
        SpreadOf(f.peakMiB), 1);
    Row("peak resident memory after " + last + " regression runs alone (MiB)",
        SpreadOf(f.regressionPeakMiB), 1);
    Row("heap retained per chart point (bytes)", SpreadOf(f.bytesPerPoint), 1);
    Row("heap retained per memo line (bytes)", SpreadOf(f.bytesPerLine), 1);
    for (Analysis a : kAnalyses) {
        const AnalysisFigures& af = f.analyses.at(a);
        const std::string title = std::string(Title(a)) + ", arithmetic alone";
        Row(title + ": instructions (callgrind)", SpreadOf(af.instructions), 0);
        Row(title + ": instructions without the number texts (callgrind)",
            SpreadOf(af.instructionsWithoutTexts), 0);
        Row(title + ": time (µs)", af.arithmeticUs, 1);
        const Spread run1 = SpreadOf(af.runMs.at(1));
        Spread share;
        if (run1.Valid()) share.median = af.arithmeticUs.median / 1e3 / run1.median * 100;
        Row(title + ": share of run 1 (%)", share, 3);
    }
    for (const std::string& note : f.notes) std::printf("\nNote: %s\n", note.c_str());
    std::fflush(stdout);
}

// The child side of MeasureArithmetic. It returns 2 for an unknown analysis or a repeat below 1,
// and 1 when the arithmetic wrote no lines or no points, so that an empty workload is not reported
// as a fast one.
int ArithmeticMain(const std::string& name, int repeat) {
    Analysis analysis;
    if (!ParseAnalysis(name, analysis) || repeat < 1) return 2;
    olv::SetDecimalSeparator(".");
    // Built once outside the timed part, so the repetitions measure Run alone.
    const Arithmetic arithmetic(analysis);
    std::vector<double> ns;
    ArithmeticOutput out;
    for (int k = 0; k < repeat; ++k) {
        const auto start = std::chrono::steady_clock::now();
        out = arithmetic.Run();
        ns.push_back(
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
                .count());
    }
    const Spread s = SpreadOf(ns);
    // MeasureArithmetic reads these fields by position: median, min, max, lines, points.
    std::printf("arithmetic_ns %.0f %.0f %.0f %zu %zu\n", s.median, s.min, s.max, out.lines,
                out.points);
    return out.lines > 0 && out.points > 0 ? 0 : 1;
}

int Usage() {
    std::fputs(
        "usage: olvestra_bench [--smoke] [--sessions N] [--runs N] [--pairs N] [--no-callgrind]\n",
        stderr);
    return 2;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    using namespace bench;
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The child processes.
    if (!args.empty() && args[0] == "--session" && args.size() >= 2) {
        std::vector<int> marks;
        std::string snapshots, only;
        for (std::size_t i = 2; i < args.size(); ++i) {
            if (args[i] == "--snapshots" && i + 1 < args.size())
                snapshots = args[++i];
            else if (args[i] == "--only" && i + 1 < args.size())
                only = args[++i];
            else
                marks.push_back(std::stoi(args[i]));
        }
        return SessionMain(std::stoi(args[1]), marks, snapshots, only);
    }
    if (!args.empty() && args[0] == "--memory" && args.size() == 2)
        return MemoryMain(std::stoi(args[1]));
    if (!args.empty() && args[0] == "--paste-entry" && args.size() == 3)
        return PasteEntryMain(std::stoi(args[1]), std::stoi(args[2]));
    if (!args.empty() && args[0] == "--paste-bounds" && args.size() == 3)
        return PasteBoundsMain(std::stoll(args[1]), args[2]);
    if (!args.empty() && args[0] == "--paste-bounds-table" && args.size() == 1) {
        MeasurePasteBounds();
        return 0;
    }
    if (!args.empty() && args[0] == "--paste-held" && args.size() == 1) return PasteHeldMain();
    if (!args.empty() && args[0] == "--paste-held-table" && args.size() == 2) {
        MeasurePasteBoundsHeld(std::stoi(args[1]));
        return 0;
    }
    if (!args.empty() && args[0] == "--arithmetic" && args.size() == 3)
        return ArithmeticMain(args[1], std::stoi(args[2]));

    Options o;
    bool smoke = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--smoke") {
            o = SmokeOptions();
            smoke = true;
        } else if (args[i] == "--sessions" && hasValue)
            o.sessions = std::stoi(args[++i]);
        else if (args[i] == "--runs" && hasValue)
            o.runs = std::stoi(args[++i]);
        else if (args[i] == "--pairs" && hasValue)
            o.pairs = std::stoi(args[++i]);
        else if (args[i] == "--no-callgrind")
            o.callgrind = 0;
        else
            return Usage();
    }
    if (o.sessions < 1 || o.runs < 1 || o.pairs < 1) return Usage();

    Figures f;
    MeasureSessions(o, f);
    MeasureMemory(o, f);
    MeasureArithmetic(o, f);
    MeasureStartup(o, f);
    PrintTable(o, f, smoke);
    MeasurePasteEntry(o.sessions);
    MeasurePasteBounds();
    MeasurePasteBoundsHeld(smoke ? 1 : 3);
    return 0;
}
