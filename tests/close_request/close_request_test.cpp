// Closing the prompt through the window manager's close request, at every
// prompt of a run of each analysis, on a real X server (run it under
// xvfb-run). A second X client sends WM_DELETE_WINDOW to the prompt window,
// as a window manager does for the title bar's close button, and the dialog
// must close and the run go on exactly as after "Cancel": the same default
// handed to the program, the same prompts after it, the same output in the
// windows and the same errors as a run that cancels that prompt.
//
// Each prompt is closed four ways: the request sent as soon as the dialog is
// shown (the server may not have mapped it yet); sent once the server shows
// it as the single viewable dialog window, as a window manager would; sent
// after the user has typed into the edit; and sent twice back to back, which
// must close this prompt alone. One round closes every prompt of every run
// each way, on a fresh set of windows.
//
//   close_request_test [--rounds N] [--patience SECONDS]
//
// Exits 0 when every request closed its dialog within the patience (5 s) and
// every run matched its cancelled twin; otherwise prints each failure.
//
// What it guards: the program's answer to a window manager's close request at
// every prompt. One round covers every prompt each way; the suite runs one,
// scripts/robustness.sh a few (OLVESTRA_CLOSE_ROUNDS, 4), and a long run of
// a thousand rounds is there on request, for changes to the prompt dialog or
// the event handling. The sender keeps its connection open and waits for the
// server (XSync) after each request: a client that closes its X connection
// right after its flush can lose the message on the way, and an ignored close
// seen that way is the sender's fault, not the program's.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/GuardedApplication.h"
#include "app/WindowSet.h"
#include "chart/ChartSeries.h"
#include "core/Conversions.h"
#include "core/Prompt.h"
#include "desktop/Application.h"
#include "memo/Memo.h"
#include "prompt/PromptDialog.h"
#include "tests/close_request/X11CloseRequest.h"
#include "tests/support/Recorders.h"
#include "windows/BasicStatisticsWindow.h"
#include "windows/RegressionWindow.h"
#include "windows/TrendWindow.h"

namespace olv::closing {
namespace {

enum class When { AtOnce, WhenViewable, AfterTyping, Twice };
const char* Name(When when) {
    switch (when) {
        case When::AtOnce: return "at once";
        case When::WhenViewable: return "when viewable";
        case When::AfterTyping: return "after typing";
        case When::Twice: return "twice in a row";
    }
    return "";
}

// One analysis: its window, and answers that run it to the end (a prompt
// beyond them gets "STOP").
struct Analysis {
    const char* name;
    std::function<QWidget*()> window;
    std::vector<std::string> answers;
};

std::vector<Analysis> Analyses(const WindowSet& windows) {
    return {
        {"trend",
         [&windows] { return static_cast<QWidget*>(windows.Main()); },
         {"2000", "2003", "10", "12", "15", "11"}},
        {"basic statistics",
         [&windows] { return static_cast<QWidget*>(windows.BasicStatistics()); },
         {"1.5", "2", "3.25", "STOP"}},
        {"regression",
         [&windows] { return static_cast<QWidget*>(windows.Regression()); },
         {"1", "2", "2", "4.1", "3", "5.9", "4", "8.2", "STOP"}},
    };
}

// What a run left: every prompt it asked and what the program got back, the
// errors shown, and what the window shows (edits, memo lines, series points).
struct Outcome {
    std::vector<std::string> asked;
    std::vector<std::string> returned;
    std::vector<std::string> errors;
    std::vector<std::string> notices;
    std::vector<std::string> shown;
};

// What the window shows: each edit's text, each memo's lines, each series'
// point count, in the order of the window's children.
struct Contents {
    std::vector<std::string> edits;
    std::vector<QStringList> memos;
    std::vector<int> points;
};

Contents WindowContents(QWidget* window) {
    Contents c;
    for (const QLineEdit* edit : window->findChildren<QLineEdit*>())
        c.edits.push_back(edit->objectName().toStdString() + ": " + edit->text().toStdString());
    for (const QPlainTextEdit* memo : window->findChildren<QPlainTextEdit*>())
        c.memos.push_back(MemoLines(memo));
    for (const ChartSeries* series : window->findChildren<ChartSeries*>())
        c.points.push_back(series->Count());
    return c;
}

// What a run changed: the edits as they are after it, the lines it added
// below each memo's earlier lines, the points it added to each series. A memo
// whose earlier lines changed shows as such.
std::vector<std::string> Change(const Contents& before, const Contents& after) {
    std::vector<std::string> change = after.edits;
    for (std::size_t m = 0; m < after.memos.size() && m < before.memos.size(); ++m) {
        const QStringList& was = before.memos[m];
        const QStringList& is = after.memos[m];
        if (is.size() < was.size() || is.mid(0, was.size()) != was) {
            change.push_back("memo " + std::to_string(m) + " lost or changed earlier lines");
            continue;
        }
        change.push_back("memo " + std::to_string(m) +
                         " added: " + is.mid(was.size()).join(QLatin1Char('\n')).toStdString());
    }
    for (std::size_t k = 0; k < after.points.size() && k < before.points.size(); ++k)
        change.push_back("series " + std::to_string(k) + " added " +
                         std::to_string(after.points[k] - before.points[k]));
    return change;
}

// Plays the user at the real prompt dialogs of one run: answers each prompt
// with the next answer and "OK", except prompt `target`, which it closes
// through the close request `when` says.
class Closer : public QObject {
public:
    Closer(X11CloseRequest& x, const std::vector<std::string>& answers, std::size_t target,
           When when, double patience)
        : x_(x), answers_(answers), target_(target), when_(when), patience_(patience) {
        connect(&timer_, &QTimer::timeout, this, &Closer::Look);
        timer_.start(0);
    }

    // Called by the responder once the dialog's loop has returned and the
    // dialog is gone from the program. A window the server still shows then
    // is one a sender looking for "the visible prompt" could pick by mistake.
    void Closed() {
        if (dialogWindow_ != 0) {
            for (std::uint64_t w : x_.ViewableDialogs()) lingering_ += w == dialogWindow_;
            dialogWindow_ = 0;
        }
        if (index_ == target_ && sent_) {
            answeredAfter_ = static_cast<double>(sentAt_.nsecsElapsed()) / 1e9;
        }
        ++index_;
        dialog_ = nullptr;
        sent_ = false;
        typed_ = false;
    }

    bool Sent() const { return requests_ > 0; }
    int Requests() const { return requests_; }
    int Lingering() const { return lingering_; }
    double AnsweredAfter() const { return answeredAfter_; }
    const std::vector<std::string>& Failures() const { return failures_; }

private:
    void Look() {
        auto* dialog = qobject_cast<PromptDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        if (dialog != dialog_) {
            dialog_ = dialog;
            dialogWindow_ = static_cast<std::uint64_t>(dialog->winId());
        }
        if (index_ != target_) {
            if (dialog->property("closerAnswered").toBool()) return;
            dialog->setProperty("closerAnswered", true);
            dialog->Edit()->setText(
                QString::fromStdString(index_ < answers_.size() ? answers_[index_] : "STOP"));
            dialog->findChild<QPushButton*>(QStringLiteral("PromptOk"))->click();
            return;
        }
        if (sent_) {
            if (static_cast<double>(sentAt_.nsecsElapsed()) / 1e9 < patience_) return;
            failures_.push_back(Describe(
                dialog, "still open " + std::to_string(patience_) + " s after the request"));
            // Leave it as the user would after giving up on the button.
            dialog->findChild<QPushButton*>(QStringLiteral("PromptCancel"))->click();
            return;
        }
        if (when_ == When::AfterTyping && !typed_) {
            QTest::keyClicks(dialog->Edit(), QStringLiteral("36,6 x"));
            typed_ = true;
        }
        const auto window = static_cast<std::uint64_t>(dialog->winId());
        if (when_ != When::AtOnce) {
            const std::vector<std::uint64_t> shown = x_.ViewableDialogs();
            if (shown.empty()) return;  // not mapped yet: look again
            if (shown.size() != 1 || shown.front() != window) {
                failures_.push_back(
                    Describe(dialog, std::to_string(shown.size()) +
                                         " viewable dialog windows, not the prompt alone"));
                dialog->findChild<QPushButton*>(QStringLiteral("PromptCancel"))->click();
                return;
            }
            if (!x_.TakesDeleteRequests(window)) {
                failures_.push_back(
                    Describe(dialog, "the prompt window does not list WM_DELETE_WINDOW"));
                dialog->findChild<QPushButton*>(QStringLiteral("PromptCancel"))->click();
                return;
            }
        }
        if (!x_.SendDeleteRequest(window)) {
            failures_.push_back(Describe(dialog, "the X server refused the request"));
            dialog->findChild<QPushButton*>(QStringLiteral("PromptCancel"))->click();
            return;
        }
        // A second press on the button before the program has read the
        // first: both reach the window, and only the first may count.
        if (when_ == When::Twice) x_.SendDeleteRequest(window);
        ++requests_;
        sent_ = true;
        sentAt_.start();
    }

    std::string Describe(PromptDialog* dialog, const std::string& what) const {
        QWindow* handle = dialog->windowHandle();
        return "prompt " + std::to_string(index_ + 1) + " (" + Name(when_) + "): " + what +
               "; visible " + (dialog->isVisible() ? "yes" : "no") + ", exposed " +
               (handle && handle->isExposed() ? "yes" : "no") + ", active " +
               (dialog->isActiveWindow() ? "yes" : "no") + ", modal window " +
               (QGuiApplication::modalWindow() == handle ? "the prompt" : "another");
    }

    X11CloseRequest& x_;
    const std::vector<std::string>& answers_;
    std::size_t target_;
    When when_;
    double patience_;
    std::size_t index_ = 0;
    QPointer<PromptDialog> dialog_;
    std::uint64_t dialogWindow_ = 0;
    int lingering_ = 0;
    bool sent_ = false;
    bool typed_ = false;
    int requests_ = 0;
    QElapsedTimer sentAt_;
    double answeredAfter_ = -1;
    std::vector<std::string> failures_;
    QTimer timer_;
};

QPushButton* StartButton(QWidget* window) {
    return window->findChild<QPushButton*>(QStringLiteral("Button1"));
}

// The twin: the same answers through a scripted prompt, `target` cancelled.
// Starts the analysis with the responder the caller installed, then records
// what the run showed: its errors, its notices and what the window gained.
void ClickAndObserve(Prompt& prompt, const Analysis& a, const test::ErrorRecorder& errors,
                     const test::NoticeRecorder& notices, Outcome& o) {
    const Contents before = WindowContents(a.window());
    StartButton(a.window())->click();
    prompt.SetResponder(nullptr);
    o.errors = errors.errors;
    o.notices = notices.notices;
    o.shown = Change(before, WindowContents(a.window()));
}

Outcome CancelledRun(Prompt& prompt, const Analysis& a, std::size_t target) {
    Outcome o;
    test::ErrorRecorder errors;
    test::NoticeRecorder notices;
    std::size_t next = 0;
    prompt.SetResponder([&](const PromptQuestion& q) {
        o.asked.push_back(q.caption + " | " + q.text + " | " + q.defaultText);
        std::string text = next == target            ? q.defaultText
                           : next < a.answers.size() ? a.answers[next]
                                                     : "STOP";
        ++next;
        o.returned.push_back(text);
        return PromptReply{text, {}};
    });
    ClickAndObserve(prompt, a, errors, notices, o);
    return o;
}

struct Tally {
    long long requests = 0;
    long long runs = 0;
    long long lingering = 0;
    long long answered = 0;
    double slowest = 0;
    double total = 0;
    std::vector<std::string> failures;
};

void ClosedRun(Prompt& prompt, X11CloseRequest& x, const Analysis& a, std::size_t target, When when,
               double patience, const Outcome& twin, Tally& tally) {
    Outcome o;
    test::ErrorRecorder errors;
    test::NoticeRecorder notices;
    Closer closer(x, a.answers, target, when, patience);
    prompt.SetResponder([&](const PromptQuestion& q) {
        o.asked.push_back(q.caption + " | " + q.text + " | " + q.defaultText);
        PromptReply reply = RunPromptDialog(q);
        o.returned.push_back(reply.answer);
        closer.Closed();
        return reply;
    });
    ClickAndObserve(prompt, a, errors, notices, o);

    ++tally.runs;
    tally.requests += closer.Requests();
    tally.lingering += closer.Lingering();
    const std::string where = std::string(a.name) + ", prompt " + std::to_string(target + 1) +
                              " closed " + Name(when) + ": ";
    for (const std::string& f : closer.Failures()) tally.failures.push_back(where + f);
    if (!closer.Sent()) {
        tally.failures.push_back(where + "no request was sent (the run asked " +
                                 std::to_string(o.asked.size()) + " prompts)");
        return;
    }
    if (closer.Failures().empty() && closer.AnsweredAfter() >= 0) {
        ++tally.answered;
        tally.slowest = std::max(tally.slowest, closer.AnsweredAfter());
        tally.total += closer.AnsweredAfter();
    }
    if (!closer.Failures().empty()) return;  // cancelled by hand: the twin says nothing more
    if (o.asked != twin.asked)
        tally.failures.push_back(where + "the prompts differ from the cancelled run's");
    if (o.returned != twin.returned) {
        std::string got = target < o.returned.size() ? o.returned[target] : "(none)";
        tally.failures.push_back(where + "the program got \"" + got +
                                 "\" and the answers after it " +
                                 "differ from the cancelled run's");
    }
    if (o.errors != twin.errors || o.notices != twin.notices)
        tally.failures.push_back(where + "the errors or notices differ from the cancelled run's");
    if (o.shown != twin.shown)
        tally.failures.push_back(where + "the windows differ from the cancelled run's");
}

int Main(int argc, char** argv) {
    int rounds = 1;
    double patience = 5;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--rounds"))
            rounds = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--patience"))
            patience = std::atof(argv[i + 1]);
    }
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::fprintf(stderr, "close_request_test needs an X server (xcb), not %s\n",
                     qPrintable(QGuiApplication::platformName()));
        return 2;
    }
    X11CloseRequest x;
    if (!x.Ok()) {
        std::fprintf(stderr, "close_request_test: cannot open the display\n");
        return 2;
    }

    Tally tally;
    QElapsedTimer clock;
    clock.start();
    for (int round = 1; round <= rounds; ++round) {
        WindowSet windows;
        windows.ShowMain();
        windows.BasicStatistics()->show();
        windows.Regression()->show();
        const std::size_t before = tally.failures.size();
        for (const Analysis& a : Analyses(windows)) {
            for (std::size_t target = 0; target < a.answers.size(); ++target) {
                for (When when :
                     {When::AtOnce, When::WhenViewable, When::AfterTyping, When::Twice}) {
                    const Outcome twin = CancelledRun(windows.Prompt(), a, target);
                    ClosedRun(windows.Prompt(), x, a, target, when, patience, twin, tally);
                }
            }
        }
        if (tally.failures.size() != before) {
            for (std::size_t i = before; i < tally.failures.size(); ++i)
                std::printf("round %d: %s\n", round, tally.failures[i].c_str());
        }
        if (round % 100 == 0 || round == rounds) {
            std::printf("close requests: round %d, %lld requests, %zu failures, %.1f s\n", round,
                        tally.requests, tally.failures.size(),
                        static_cast<double>(clock.elapsed()) / 1000);
            std::fflush(stdout);
        }
    }
    const long long answered = tally.answered;
    std::printf(
        "close requests: %d rounds, %lld runs, %lld requests, %zu failures; "
        "closed %.2f ms after the request on average, %.1f ms at most; "
        "%lld closed prompts still viewable to the server right after closing; %.1f s\n",
        rounds, tally.runs, tally.requests, tally.failures.size(),
        answered > 0 ? 1000 * tally.total / static_cast<double>(answered) : 0.0,
        1000 * tally.slowest, tally.lingering, static_cast<double>(clock.elapsed()) / 1000);
    return tally.failures.empty() ? 0 : 1;
}

}  // namespace
}  // namespace olv::closing

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    olv::SetUpApplication(app);
    olv::SetDecimalSeparator(".");
    return olv::closing::Main(argc, argv);
}
