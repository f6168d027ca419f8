#include "tests/soak/Session.h"

#include <qcustomplot.h>

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <unistd.h>

#include "app/WindowSet.h"
#include "tests/soak/Holdings.h"
#include "tests/soak/Oracle.h"
#include "tests/soak/Plans.h"
#include "tests/soak/Promises.h"
#include "tests/soak/WindowRun.h"
#include "windows/BasicStatisticsWindow.h"
#include "windows/HelpWindow.h"
#include "windows/RegressionWindow.h"
#include "windows/StatisticsLauncher.h"
#include "windows/TrendWindow.h"

#ifdef OLVESTRA_SOAK_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace olv::soak {
namespace {

// ---- Naming the run when the process dies --------------------------------

char g_dying[512] = "soak: died before the first run\n";

// Formats the message before the run starts, because a signal handler may not call snprintf; at
// death it only has to be written out. The replay command repeats all runs up to this one, since
// the windows keep the output of earlier runs.
void NameRun(const Options& o, int run) {
    std::snprintf(g_dying, sizeof g_dying,
                  "soak: died in run %d of seed %llu; replay: %s --seed %llu --runs %d\n", run,
                  static_cast<unsigned long long>(o.seed), o.program.c_str(),
                  static_cast<unsigned long long>(o.seed), run);
#ifdef OLVESTRA_SOAK_SANITIZED
    // UndefinedBehaviorSanitizer ends the process without the death callback.
    std::fprintf(stderr, "soak: run %d of seed %llu\n", run,
                 static_cast<unsigned long long>(o.seed));
#endif
}

// Limited to write and strlen, which a signal handler may call; descriptor 2 is standard error.
void SayWhereWeDied() {
    const ssize_t written = write(2, g_dying, std::strlen(g_dying));
    (void)written;
}

// Restoring the default action and raising the signal again lets the process still end by that
// signal, with the exit status or core dump that belongs to it.
[[maybe_unused]] void OnFatalSignal(int sig) {
    SayWhereWeDied();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// The second field of statm is the resident size in pages, so 1000 pages of 4096 bytes give
// 4096000. Returns -1 where the numbers cannot be read.
long long ResidentBytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return -1;
    long long size = 0, resident = 0;
    const int read = std::fscanf(f, "%lld %lld", &size, &resident);
    std::fclose(f);
    return read == 2 ? resident * sysconf(_SC_PAGESIZE) : -1;
}

// ---- Reporting -----------------------------------------------------------

// Bytes below a blank as \xNN.
std::string Escaped(const std::string& text) {
    std::string out;
    // As unsigned char, the bytes of UTF-8 letters lie above 0x7F and are copied unchanged; only
    // control bytes and DEL are escaped, so a line feed becomes \x0A.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// A long text by its first characters and its last.
std::string Shown(const std::string& text) {
    if (text.size() <= 120) return "\"" + Escaped(text) + "\"";
    // Moves a cut back to the first byte of a UTF-8 character, since continuation bytes have the
    // form 10xxxxxx; a Cyrillic letter is then not split. For a text of 200 bytes the search
    // starts at 70 and at 160.
    auto boundary = [&text](std::size_t at) {
        while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
        return at;
    };
    const std::size_t head = boundary(70), tail = boundary(text.size() - 40);
    return "\"" + Escaped(text.substr(0, head)) + "\" ... \"" + Escaped(text.substr(tail)) +
           "\" (" + std::to_string(text.size()) + " bytes)";
}

std::string Shown(const Point& p) {
    std::ostringstream s;
    // Seventeen significant digits tell any two different doubles apart, so a difference in the
    // last bit is visible in the report.
    s.precision(17);
    s << "(" << p.value << ", " << Shown(p.label) << ", colour " << p.colour << ")";
    return s.str();
}

std::string Shown(const std::vector<std::string>& texts) {
    std::string out = "[";
    for (const std::string& t : texts) out += (out.size() > 1 ? ", " : "") + Shown(t);
    return out + "]";
}

// Reports only the first difference between the new items, counted from 0. With a, b held and a,
// c, d due it names item 1, b against c. If one list is the start of the other, only the longer
// one has an item to print.
template <typename T>
void CompareTail(const std::string& name, const std::vector<T>& got, const std::vector<T>& want,
                 std::vector<std::string>& problems) {
    if (got == want) return;
    std::size_t k = 0;
    while (k < got.size() && k < want.size() && got[k] == want[k]) ++k;
    std::ostringstream s;
    s << name << " gained " << got.size() << " items where " << want.size()
      << " were due; first difference at new item " << k;
    if (k < got.size()) s << ": holds " << Shown(got[k]);
    if (k < want.size()) s << (k < got.size() ? ", due " : ": due ") << Shown(want[k]);
    problems.push_back(s.str());
}

std::string HowItEnded(const std::vector<std::string>& errors) {
    if (errors.empty()) return "complete";
    // A message that opens with a quote is counted under one label, so that different quoted texts
    // do not each make an outcome of their own in Tally.
    if (errors.back().rfind("'", 0) == 0) return "conversion error";
    return errors.back();
}

// ---- The session -----------------------------------------------------------

class Session {
public:
    Session(const Options& o, Report& report) : o_(o), report_(report) {}

    void Run() {
        WindowSet windows;
        prompt_ = &windows.Prompt();
        windows_ = &windows;
        windows.ShowMain();
        QCoreApplication::processEvents();
        Holdings holdings({windows_->Main(), windows_->Help(), windows_->Launcher(),
                           windows_->BasicStatistics(), windows_->Regression()});
        h_ = &holdings;
        // Names are the keys of texts_ and fingerprints_, so two controls with one name would
        // share an entry.
        for (const std::string& name : holdings.Duplicates())
            report_.failures.push_back("two controls are named " + name);
        // Edits are compared as whole text, because a run replaces it; memos and series grow, so a
        // fingerprint stands for what they held.
        for (const Holding& h : holdings.All()) {
            if (h.edit)
                texts_[h.name] = holdings.Text(h);
            else
                fingerprints_[h.name] = holdings.Fingerprint(h);
        }
        for (QCustomPlot* chart : windows_->Main()->findChildren<QCustomPlot*>())
            CountReplots(chart);
        for (QCustomPlot* chart : windows_->BasicStatistics()->findChildren<QCustomPlot*>())
            CountReplots(chart);
        for (QCustomPlot* chart : windows_->Regression()->findChildren<QCustomPlot*>())
            CountReplots(chart);

        const auto start = std::chrono::steady_clock::now();
        // A positive only plays that single run, on windows no earlier run has touched. MakePlan
        // gives the same plan either way.
        const int first = o_.only > 0 ? o_.only : 1;
        const int last = o_.only > 0 ? o_.only : o_.runs;
        lastCheck_ = first - 1;
        for (int run = first; run <= last; ++run) {
            NameRun(o_, run);
            OneRun(run);
            // With 250 runs and a checkpoint of 100 the rereads fall after 100, 200 and 250. The
            // checkpoint must not be 0, as it divides.
            if (run % o_.checkpoint == 0 || run == last) Checkpoint(run);
        }
        report_.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        report_.points = holdings.TotalPoints();
        report_.lines = holdings.TotalLines();
        h_ = nullptr;
        windows_ = nullptr;
    }

private:
    void CountReplots(QCustomPlot* chart) {
        QObject::connect(chart, &QCustomPlot::afterReplot, chart, [this] { ++report_.replots; });
    }

    QWidget* WindowOf(Analysis a) const {
        switch (a) {
            case Analysis::Trend: return windows_->Main();
            case Analysis::Basic: return windows_->BasicStatistics();
            case Analysis::Regression: return windows_->Regression();
        }
        return nullptr;
    }

    // Each move through the control a user would use; afterwards the window
    // is shown or hidden as the move says.
    void Make(Move move, std::uint64_t pick, std::vector<std::string>& problems) {
        auto click = [](QWidget* w, const char* name) {
            w->findChild<QPushButton*>(name)->click();
        };
        auto menu = [&](const char* item) {
            // The menu is reached through the launcher, so a closed launcher is opened first, by
            // the main window's button.
            if (!windows_->Launcher()->isVisible()) click(windows_->Main(), "Button3");
            if (!windows_->Launcher()->isVisible()) problems.push_back("the launcher did not open");
            windows_->Launcher()->findChild<QAction*>(item)->trigger();
        };
        QWidget* target = nullptr;
        bool shown = true;
        switch (move) {
            case Move::ShowHelp:
                click(windows_->Main(), "Button2");
                target = windows_->Help();
                break;
            case Move::ShowLauncher:
                click(windows_->Main(), "Button3");
                target = windows_->Launcher();
                break;
            case Move::ShowBasic:
                menu("N2");
                target = windows_->BasicStatistics();
                break;
            case Move::ShowRegression:
                menu("N3");
                target = windows_->Regression();
                break;
            case Move::CloseHelp:
                target = windows_->Help();
                shown = false;
                break;
            case Move::CloseLauncher:
                target = windows_->Launcher();
                shown = false;
                break;
            case Move::CloseBasic:
                target = windows_->BasicStatistics();
                shown = false;
                break;
            case Move::CloseRegression:
                target = windows_->Regression();
                shown = false;
                break;
            case Move::Hover: Hover(pick); return;
            case Move::Type: Type(pick); return;
        }
        // The opening cases have already acted; only the closing ones need a call here. Closing a
        // window that is already hidden passes, as hidden is all that is required.
        if (!shown) target->close();
        if (target->isVisible() != shown)
            problems.push_back(std::string("after \"") + Name(move) + "\" the window is " +
                               (shown ? "hidden" : "shown"));
        if (!windows_->Main()->isVisible()) problems.push_back("the main window went away");
    }

    // The mouse passes over one control of a shown window (the status line
    // of the main window follows the hints).
    void Hover(std::uint64_t pick) const {
        std::vector<QWidget*> shown;
        for (QWidget* w :
             {static_cast<QWidget*>(windows_->Main()), static_cast<QWidget*>(windows_->Help()),
              static_cast<QWidget*>(windows_->Launcher()),
              static_cast<QWidget*>(windows_->BasicStatistics()),
              static_cast<QWidget*>(windows_->Regression())})
            if (w->isVisible()) shown.push_back(w);
        // Different parts of pick choose the window and the control: its remainder by the window
        // count, then the bits from 8 up. At least one window must be shown, or the remainder has
        // no divisor.
        QWidget* window = shown[pick % shown.size()];
        const QList<QWidget*> controls = window->findChildren<QWidget*>();
        QWidget* control = controls.isEmpty() ? window : controls[(pick >> 8) % controls.size()];
        if (control->isVisible()) QTest::mouseMove(control, control->rect().center());
    }

    // Typed one key at a time, whatever the alphabet.
    static void Keys(QWidget* widget, const QString& text) {
        for (const QChar c : text) {
            // The key code is 0 and the character travels as the event's text, which is what the
            // editor inserts, so Cyrillic letters need no key of their own. sendEvent takes no
            // ownership, so the events can live on the stack.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(widget, &press);
            QCoreApplication::sendEvent(widget, &release);
        }
    }

    // The user edits a memo: the lines it holds are then the user's, and
    // the runs after it must append below them.
    void Type(std::uint64_t pick) {
        std::vector<const Holding*> memos;
        for (const Holding& h : h_->All())
            if (h.memo && h.memo->isVisible() && !h.memo->isReadOnly()) memos.push_back(&h);
        if (memos.empty()) return;
        const Holding& h = *memos[pick % memos.size()];
        QPlainTextEdit* memo = h.memo;
        const int before = h_->Count(h);
        memo->setFocus();
        QTextCursor cursor = memo->textCursor();
        // pick is used in parts: its remainder for the memo, the bits from 8 up for the cursor and
        // from 12 up for the edit. The middle of five lines is block 2, counted from 0.
        switch ((pick >> 8) % 3) {
            case 0: cursor.movePosition(QTextCursor::End); break;
            case 1: cursor.movePosition(QTextCursor::Start); break;
            default:
                cursor = QTextCursor(
                    memo->document()->findBlockByNumber(memo->document()->blockCount() / 2));
                break;
        }
        memo->setTextCursor(cursor);
        switch ((pick >> 12) % 5) {
            case 0: Keys(memo, QStringLiteral("заметка 1")); break;
            case 1:
                Keys(memo, QStringLiteral("note"));
                QTest::keyClick(memo, Qt::Key_Return);
                Keys(memo, QStringLiteral("x"));
                break;
            case 2:
                for (int k = 0; k < 3; ++k) QTest::keyClick(memo, Qt::Key_Backspace);
                break;
            case 3:
                QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(memo, Qt::Key_Delete);
                break;
            default: QTest::keyClick(memo, Qt::Key_Return); break;
        }
        QCoreApplication::processEvents();
        // The edit is now part of what the memo should hold; without a new fingerprint the next
        // Checkpoint would report it as a change.
        fingerprints_[h.name] = h_->Fingerprint(h);
        // Only growth is counted: a memo going from 5 lines to 2 adds 0, not -3.
        appendedLines_ += std::max(0, h_->Count(h) - before);
        ++report_.typed;
    }

    void OneRun(int run) {
        const Plan plan = MakePlan(o_.seed, run, o_.separator, o_.dialogs);
        // Unsigned arithmetic wraps, so any seed gives a defined value, and neighbouring runs get
        // different bits for their moves.
        const std::uint64_t ways =
            o_.seed * 0x2545F4914F6CDD1DULL + static_cast<std::uint64_t>(run);
        std::vector<std::string> problems;
        // Each move sees the bits 7 further along. A shift must stay below 64, which allows ten
        // moves, the last with 63.
        for (std::size_t k = 0; k < plan.moves.size(); ++k)
            Make(plan.moves[k], ways >> (k * 7), problems);
        QWidget* window = WindowOf(plan.analysis);
        if (!window->isVisible())
            Make(plan.analysis == Analysis::Basic ? Move::ShowBasic : Move::ShowRegression, 0,
                 problems);
        const auto& all = h_->All();
        std::vector<int> before(all.size());
        // Counted after the moves, so lines the user typed belong to what was there before and not
        // to this run's output.
        for (std::size_t k = 0; k < all.size(); ++k) before[k] = h_->Count(all[k]);

        auto* button = window->findChild<QPushButton*>("Button1");
        const WindowRun w = plan.throughDialogs
                                ? ClickThroughDialogs(*prompt_, button, plan.answers, ways)
                                : ClickScripted(*prompt_, button, plan.answers);
        // Fed with what the prompts returned, not with the plan's answers: an answer altered on
        // its way is reported by JudgePrompts and does not also appear as wrong output.
        const RunRecord due = Expected(plan.analysis, w.returned);

        Judge(plan, w, due, before, problems);
        Tally(plan, w, due);

        // The charts redraw what they now hold, as the event loop would have
        // them; now and then a whole window is drawn.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Objects passed to deleteLater() are already gone here; processEvents() alone would leave
        // them to pile up in the memory figures below.
        QCoreApplication::processEvents();
        if (run % 10 == 0) (void)window->grab();
        report_.memory.push_back({run, ResidentBytes(), appendedPoints_, appendedLines_});

        if (!problems.empty()) Fail(run, plan, problems);
    }

    void Judge(const Plan& plan, const WindowRun& w, const RunRecord& due,
               const std::vector<int>& before, std::vector<std::string>& problems) {
        if (!due.unexpected.empty())
            problems.push_back("the computation failed with a foreign error: " + due.unexpected);
        for (const std::string& s : w.strays)
            problems.push_back("an unexpected modal window: " + s);
        JudgePrompts(plan, w, due, problems);
        for (std::string& broken : PromptsNotAsDescribed(plan.analysis, w))
            problems.push_back("the prompts break their description: " + broken);
        const std::vector<std::string> shownErrors = JudgeMessages(plan, w, due, problems);
        // A box shows its text with the control characters written out.
        if (plan.mustShow &&
            shownErrors != std::vector<std::string>{plan.throughDialogs ? AsBoxShows(*plan.mustShow)
                                                                        : *plan.mustShow})
            problems.push_back("these answers must end with " + Shown(*plan.mustShow) + "; shown " +
                               Shown(shownErrors));

        Gains gains;
        JudgeHoldings(plan, due, before, gains, problems);
        if (shownErrors.empty() && due.errors.empty() && due.unexpected.empty())
            for (std::string& broken : BrokenPromises(plan.analysis, w, gains))
                problems.push_back("a complete run breaks its description: " + broken);

        // Every control the computation wrote to must be one the windows have.
        std::vector<std::string> targets;
        for (const auto& [name, lines] : due.lines) targets.push_back(name);
        for (const auto& [name, points] : due.points) targets.push_back(name);
        for (const auto& [name, text] : due.edits) targets.push_back(name);
        for (const std::string& name : targets)
            if (!texts_.count(name) && !fingerprints_.count(name))
                problems.push_back("the computation wrote to " + name + ", which no window has");
    }

    // The prompts the window asked against those the computation asks, and
    // what each gave the program: the text typed, or its default.
    static void JudgePrompts(const Plan& plan, const WindowRun& w, const RunRecord& due,
                             std::vector<std::string>& problems) {
        auto same = [](const test::PromptCall& a, const test::PromptCall& b) {
            return a.caption == b.caption && a.prompt == b.prompt && a.defaultText == b.defaultText;
        };
        auto shown = [](const std::vector<test::PromptCall>& calls, std::size_t k) {
            if (k >= calls.size()) return std::string("nothing");
            return Shown(calls[k].caption) + " " + Shown(calls[k].prompt) + " default " +
                   Shown(calls[k].defaultText);
        };
        const std::size_t asked = std::max(w.prompts.size(), due.prompts.size());
        for (std::size_t k = 0; k < asked; ++k) {
            if (k < w.prompts.size() && k < due.prompts.size() &&
                same(w.prompts[k], due.prompts[k]))
                continue;
            problems.push_back("prompt " + std::to_string(k + 1) + ": the window asked " +
                               shown(w.prompts, k) + ", due " + shown(due.prompts, k));
            break;
        }
        for (std::size_t k = 0; k < w.returned.size(); ++k) {
            // Follows the rule of Plan: for the answers 5 and Cancel and three prompts, the texts
            // due are 5, the second prompt's default and STOP.
            std::string meant = "STOP";
            if (k < plan.answers.size())
                meant = plan.answers[k] ? *plan.answers[k] : w.prompts[k].defaultText;
            if (w.returned[k] != meant) {
                problems.push_back("prompt " + std::to_string(k + 1) + " returned " +
                                   Shown(w.returned[k]) + " where the user gave " + Shown(meant));
                break;
            }
        }
    }

    // The error and notices shown against those due; returns the error shown
    // (as its box shows it, through the dialogs).
    static std::vector<std::string> JudgeMessages(const Plan& plan, const WindowRun& w,
                                                  const RunRecord& due,
                                                  std::vector<std::string>& problems) {
        if (!plan.throughDialogs) {
            if (w.errors != due.errors)
                problems.push_back("errors shown " + Shown(w.errors) + ", due " +
                                   Shown(due.errors));
            if (w.notices != due.notices)
                problems.push_back("notices " + Shown(w.notices) + ", due " + Shown(due.notices));
            return w.errors;
        }
        // One kind of box for both: the notices as they arose, then the error.
        std::vector<std::string> dueBoxes = due.notices;
        dueBoxes.insert(dueBoxes.end(), due.errors.begin(), due.errors.end());
        for (std::string& box : dueBoxes) box = AsBoxShows(box);
        if (w.boxes != dueBoxes)
            problems.push_back("message boxes " + Shown(w.boxes) + ", due " + Shown(dueBoxes));
        if (w.boxes.size() > due.notices.size()) return {w.boxes.back()};
        return {};
    }

    // Every control: what it held, then exactly this run's output.
    void JudgeHoldings(const Plan& plan, const RunRecord& due, const std::vector<int>& before,
                       Gains& gains, std::vector<std::string>& problems) {
        const auto& all = h_->All();
        // Starts from the texts after the last run, so an edit this run does not write must still
        // show its old text.
        std::map<std::string, std::string> dueTexts = texts_;
        for (const auto& [name, text] : due.edits) dueTexts[name] = text;
        for (std::size_t k = 0; k < all.size(); ++k) {
            const Holding& h = all[k];
            // Last digits of a math result at a rounding tie may go either way.
            const bool atTie =
                std::find(due.nearTies.begin(), due.nearTies.end(), h.name) != due.nearTies.end();
            if (h.edit) {
                const std::string text = h_->Text(h);
                if (text != dueTexts[h.name] && !atTie)
                    problems.push_back(h.name + " shows " + Shown(text) + ", due " +
                                       Shown(dueTexts[h.name]));
                if (plan.writesNothing && text != texts_[h.name])
                    problems.push_back(h.name + " changed in a run that must write nothing");
                // What is shown becomes the new reference, right or wrong, so one wrong text is
                // not reported again by every later run. The comparisons above need the old text,
                // so the update must stay below them.
                texts_[h.name] = text;
                gains.edits[h.name] = text;
                continue;
            }
            const int after = h_->Count(h);
            if (after < before[k]) {
                problems.push_back(h.name + " lost " + std::to_string(before[k] - after) +
                                   " items");
                // With items gone there is no tail to compare. The fingerprint is taken anew, so
                // that the next Checkpoint does not report the same loss.
                fingerprints_[h.name] = h_->Fingerprint(h);
                continue;
            }
            if (plan.writesNothing && after != before[k])
                problems.push_back(h.name + " gained " + std::to_string(after - before[k]) +
                                   " items in a run that must write nothing");
            std::uint64_t& fingerprint = fingerprints_[h.name];
            if (h.memo) {
                const auto it = due.lines.find(h.name);
                const std::vector<std::string> want =
                    it == due.lines.end() ? std::vector<std::string>{} : it->second;
                const std::vector<std::string> got =
                    after > before[k] ? h_->LinesFrom(h, before[k]) : std::vector<std::string>{};
                // At a tie the text may differ, so only the number of lines is compared.
                if (!atTie) {
                    CompareTail(h.name, got, want, problems);
                } else if (got.size() != want.size()) {
                    problems.push_back(h.name + " gained " + std::to_string(got.size()) +
                                       " lines, due " + std::to_string(want.size()));
                }
                // Folding in just the new lines avoids rereading the whole memo after each run.
                // Checkpoint compares the result with a fingerprint of the full contents, so lines
                // must be folded in the order they were added.
                for (const std::string& line : got) fingerprint = Holdings::Fold(fingerprint, line);
                appendedLines_ += static_cast<long long>(got.size());
                gains.lines[h.name] = got;
            } else {
                const auto it = due.points.find(h.name);
                const std::vector<Point> want =
                    it == due.points.end() ? std::vector<Point>{} : it->second;
                const std::vector<Point> got =
                    after > before[k] ? h_->PointsFrom(h, before[k]) : std::vector<Point>{};
                CompareTail(h.name, got, want, problems);
                for (const Point& p : got) fingerprint = Holdings::Fold(fingerprint, p);
                appendedPoints_ += static_cast<long long>(got.size());
                gains.points[h.name] = got;
            }
        }
    }

    // Whatever a control holds now must be what it held at the last check
    // plus what the runs since then appended.
    void Checkpoint(int run) {
        // JudgeHoldings reads only the items a run added to memos and series; a change to older
        // ones shows up here.
        std::vector<std::string> problems;
        for (const Holding& h : h_->All()) {
            if (h.edit) continue;
            const std::uint64_t now = h_->Fingerprint(h);
            if (now != fingerprints_[h.name]) {
                problems.push_back(h.name + ": what it held changed since the last check");
                // The changed state is accepted from now on, so a change is reported once.
                fingerprints_[h.name] = now;
            }
        }
        if (!problems.empty())
            Fail(run,
                 "everything held, checked after runs " + std::to_string(lastCheck_ + 1) + " to " +
                     std::to_string(run),
                 problems);
        // The next report starts one run later: after a check at 100, one at 200 covers 101 to
        // 200.
        lastCheck_ = run;
    }

    void Tally(const Plan& plan, const WindowRun& w, const RunRecord& due) {
        ++report_.runs;
        report_.prompts += static_cast<long long>(w.prompts.size());
        report_.dialogRuns += plan.throughDialogs;
        report_.taggedRuns += plan.mustShow.has_value();
        // Outcomes follow the computation's errors, so the tally shows the endings that were due,
        // even where the window ended differently.
        std::string key = std::string(Name(plan.analysis)) + ": " + HowItEnded(due.errors);
        if (!due.notices.empty()) key += " (with notices)";
        ++report_.outcomes[key];
    }

    void Fail(int run, const Plan& plan, const std::vector<std::string>& problems) {
        Fail(run,
             std::string(Name(plan.analysis)) + "; " + plan.what +
                 (plan.throughDialogs ? "; through the dialogs" : ""),
             problems);
    }

    void Fail(int run, const std::string& what, const std::vector<std::string>& problems) {
        std::ostringstream s;
        s << "seed " << o_.seed << " run " << run << " (" << what << "):";
        for (const std::string& p : problems) s << "\n  " << p;
        // --runs replays from the first run, with the windows filled as they were; --only starts
        // this run on fresh windows and so may not repeat a failure that depends on earlier
        // output.
        s << "\n  replay: " << o_.program << " --seed " << o_.seed << " --runs " << run
          << "   (the run alone: --only " << run << ")";
        report_.failures.push_back(s.str());
    }

    const Options& o_;
    olv::Prompt* prompt_ = nullptr;  // the window set's, while a session runs
    Report& report_;
    // Points at a local of Run, so it is set only while the runs are played.
    Holdings* h_ = nullptr;
    const WindowSet* windows_ = nullptr;
    // For memos and series, by name: the fingerprint of all they should hold.
    std::map<std::string, std::uint64_t> fingerprints_;
    // For edits, by name: the text last shown.
    std::map<std::string, std::string> texts_;
    int lastCheck_ = 0;
    // Running totals since the start, with typed lines included; deletions do not lower them.
    long long appendedPoints_ = 0, appendedLines_ = 0;
};

}  // namespace

Report RunSession(const Options& options) {
    Report report;
    Session(options, report).Run();
    return report;
}

void InstallDeathNotes() {
#ifdef OLVESTRA_SOAK_SANITIZED
    // The sanitizer keeps its own signal handling and calls back before it ends the process, so no
    // handlers are installed beside it.
    __sanitizer_set_death_callback(SayWhereWeDied);
#else
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) std::signal(sig, OnFatalSignal);
#endif
}

}  // namespace olv::soak
