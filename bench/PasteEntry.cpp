/*
 * Compares two ways of entering the same sample through the prompt dialog: one value per prompt,
 * or the whole column pasted into the first. MeasurePasteEntry starts PasteEntryMain in a child
 * process, reads its pairs of times and prints medians and extremes. In the child, TimedEntry runs
 * one entry to its end while a PromptDriver answers the dialogs from a timer inside that call. The
 * pasted way reads the clipboard, so PasteEntryMain fills it with the same texts before the first
 * entry.
 */
#include "bench/PasteEntry.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "analyses/ValueEntry.h"
#include "bench/Child.h"
#include "core/Conversions.h"
#include "core/Prompt.h"
#include "desktop/Application.h"
#include "prompt/PasteEdit.h"
#include "prompt/PromptDialog.h"
#include "stats/Samples.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kSeen = "benchSeen";

// Answers each prompt dialog shown while it lives: types the next value and
// presses "OK", or pastes the clipboard and presses "OK".
class PromptDriver : public QObject {
public:
    PromptDriver(const std::vector<std::string>& typed, bool paste) : typed_(typed), paste_(paste) {
        connect(&timer_, &QTimer::timeout, this, &PromptDriver::Look);
        timer_.start(0);
    }
    int Dialogs() const { return dialogs_; }

private:
    void Look() {
        auto* dialog = qobject_cast<olv::PromptDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || dialog->property(kSeen).toBool()) return;
        dialog->setProperty(kSeen, true);
        if (paste_) {
            QTest::keyClick(dialog->Edit(), Qt::Key_V, Qt::ControlModifier);
        } else {
            // The default is selected: typing replaces it.
            QTest::keyClicks(dialog->Edit(),
                             QString::fromStdString(typed_[next_++ % typed_.size()]));
        }
        ++dialogs_;
        dialog->findChild<QPushButton*>(QStringLiteral("PromptOk"))->click();
    }

    const std::vector<std::string>& typed_;
    bool paste_;
    // Wraps around at the end of typed_, so a surplus prompt still gets an answer instead of a
    // read past the end; the dialog count then gives it away.
    std::size_t next_ = 0;
    int dialogs_ = 0;
    QTimer timer_;
};

// One entry of a full sample; its time in nanoseconds, or -1 when it did not
// store the values given with the dialogs expected.
double TimedEntry(olv::Prompt& prompt, const std::vector<std::string>& values, bool paste) {
    olv::SampleBuffer buffer;
    // Its timer needs a running event loop, so it acts only once the entry below waits in a
    // dialog.
    PromptDriver driver(values, paste);
    const auto start = Clock::now();
    const std::int32_t n = olv::EnterValuesUntilStop(prompt, "введите очередное значение", buffer);
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    const int dialogs = paste ? 1 : static_cast<int>(values.size());
    if (n != static_cast<std::int32_t>(values.size()) || driver.Dialogs() != dialogs) return -1;
    // Values sit in the buffer from index 1, as floats, so each text is narrowed to float before
    // the exact comparison.
    for (std::size_t i = 0; i < values.size(); ++i)
        if (buffer.value[i + 1] != static_cast<float>(olv::TextToNumber(values[i]))) return -1;
    return ns;
}

}  // namespace

// `values` has to fill the sample exactly: the driver never cancels, so a typed entry with room
// left goes on asking, and its count no longer matches.
int PasteEntryMain(int values, int repeats) {
    int argc = 1;
    char name[] = "olvestra_bench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    olv::SetUpApplication(app);
    olv::Prompt prompt;
    olv::InstallPromptDialog(prompt);
    olv::SetDecimalSeparator(".");

    std::vector<std::string> texts;
    std::string column;
    for (int i = 1; i <= values; ++i) {
        // Gives 67.1 for i = 1 and 43.2 for i = 2. The whole part stays within 30 to 90, so each
        // text has four characters.
        texts.push_back(std::to_string(30 + (i * 37) % 61) + "." + std::to_string(i % 10));
        column += texts.back() + "\r\n";
    }
    QGuiApplication::clipboard()->setText(QString::fromStdString(column));
    // One of each first, not counted: fonts, styles and the dialog's code warm up.
    if (TimedEntry(prompt, texts, false) < 0 || TimedEntry(prompt, texts, true) < 0) return 1;
    for (int k = 0; k < repeats; ++k) {
        const double typed = TimedEntry(prompt, texts, false);
        const double pasted = TimedEntry(prompt, texts, true);
        if (typed < 0 || pasted < 0) return 1;
        std::printf("paste_entry %.0f %.0f\n", typed, pasted);
    }
    return 0;
}

void MeasurePasteEntry(int repeats) {
    std::fprintf(stderr, "prompt entry of 499 values, typed and pasted: %d pairs\n", repeats);
    const ChildResult r = RunChild({SelfPath(), "--paste-entry", "499", std::to_string(repeats)},
                                   {{"QT_QPA_PLATFORM", "offscreen"}}, true);
    if (!r.ok) {
        std::fprintf(stderr, "olvestra_bench: the prompt entry measurement failed\n");
        std::exit(1);
    }
    std::vector<double> typed, pasted, ratio;
    std::istringstream lines(r.output);
    std::string key;
    double t = 0, p = 0;
    while (lines >> key >> t >> p)
        if (key == "paste_entry") {
            // Nanoseconds to milliseconds. The ratio is kept per pair, so its median need not
            // equal the quotient of the two medians: 500000000 and 5000000 ns give 500, 5 and
            // 0.01.
            typed.push_back(t / 1e6);
            pasted.push_back(p / 1e6);
            ratio.push_back(p / t);
        }
    auto row = [](const char* figure, std::vector<double> v, int decimals, bool judged) {
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        // The middle value, or the mean of the middle two: 1, 2, 3, 4 gives 2.5. With no pairs it
        // is NAN, which is not below 0.1 and so counts as missed.
        const double median = n == 0 ? NAN : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
        const char* goal = !judged ? "" : median < 0.1 ? "< 0.1: met" : "< 0.1: **missed**";
        std::printf("| %s | %.*f | %.*f | %.*f | %s |\n", figure, decimals, median, decimals,
                    n ? v.front() : NAN, decimals, n ? v.back() : NAN, goal);
    };
    std::printf(
        "\n| Prompt entry, 499 values | Median | Min | Max | Goal |\n|---|---:|---:|---:|---|\n");
    row("typed, one prompt each (ms)", typed, 1, false);
    row("pasted into the first prompt (ms)", pasted, 2, false);
    row("pasted / typed", ratio, 4, true);
    std::fflush(stdout);
}

}  // namespace bench
