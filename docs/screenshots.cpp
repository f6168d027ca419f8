// Drives the real windows through one run of each analysis with scripted
// answers and saves a picture of every window: docs/*.png for the README.
// Run it under a display (scripts/screenshots.sh uses Xvfb).
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

#include "app/WindowSet.h"
#include "core/Conversions.h"
#include "core/Notices.h"
#include "core/Prompt.h"
#include "desktop/Application.h"
#include "docs/PictureAnswers.h"
#include "prompt/PasteEdit.h"
#include "prompt/PromptDialog.h"
#include "windows/BasicStatisticsWindow.h"
#include "windows/HelpWindow.h"
#include "windows/RegressionWindow.h"
#include "windows/StatisticsLauncher.h"
#include "windows/TrendWindow.h"

namespace {

std::deque<std::string> answers;
// An error box or a math notice during a run: the pictures would show a
// broken run, so the driver fails.
bool troubled = false;

void Click(QWidget* window) { window->findChild<QPushButton*>(QStringLiteral("Button1"))->click(); }

// The charts replot on a queued event after their points arrive, and showing a
// window queues its layout: the loop runs a while so all of them are done
// before the picture is taken.
void Settle() {
    QEventLoop loop;
    QTimer::singleShot(200, &loop, &QEventLoop::quit);
    loop.exec();
}

void Save(QWidget* window, const QString& dir, const char* name) {
    window->show();
    window->raise();
    Settle();
    const QString path = dir + QLatin1Char('/') + QLatin1String(name);
    if (!window->grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The decimal separator of the locale the pictures are made in.
    olv::SetUpApplication(app);
    WindowSet windows;
    windows.Prompt().SetResponder([](const olv::PromptQuestion& q) {
        if (answers.empty()) return olv::PromptReply{q.defaultText, {}};
        std::string a = answers.front();
        answers.pop_front();
        return olv::PromptReply{a, {}};
    });
    olv::SetErrorDisplay([](const std::string& t) {
        std::fprintf(stderr, "error: %s\n", t.c_str());
        troubled = true;
    });
    olv::SetMathNoticeHandler([](const std::string& t) {
        std::fprintf(stderr, "notice: %s\n", t.c_str());
        troubled = true;
    });
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();

    windows.ShowMain();
    unsigned seed = olv::pictures::kSeed;

    auto take = [](const std::vector<std::string>& some) {
        answers.assign(some.begin(), some.end());
    };
    take(olv::pictures::TrendAnswers(seed));
    Click(windows.Main());
    Save(windows.Main(), dir, "trend.png");

    Save(windows.Help(), dir, "help.png");
    Save(windows.Launcher(), dir, "launcher.png");

    take(olv::pictures::BasicStatisticsAnswers(seed));
    // The first prompt of that sample as it stands after `text` was pasted
    // into it, pictured as `name`.
    auto picturePaste = [&](const std::string& text, const char* name,
                            const olv::PromptCapacity& capacity) {
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<olv::PromptDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                std::fprintf(stderr, "no prompt dialog to picture\n");
                std::exit(1);
            }
            dialog->Paste()->PasteFrom(QClipboard::Clipboard);
            Save(dialog, dir, name);
            dialog->reject();
        });
        olv::RunPromptDialog(
            {"введите очередное значение", "введите STOP чтобы закончить ввод", "1", capacity, {}});
    };
    windows.BasicStatistics()->show();
    // The column, as a spreadsheet copies it: the first value in the edit,
    // the others counted.
    olv::PromptCapacity sample;
    sample.answers = 499;
    sample.stopWord = true;
    std::string column;
    for (const std::string& a : answers) column += a + "\r\n";
    picturePaste(column, "paste.png", sample);
    // A block of two columns, a patient number beside each value: the column
    // chooser shows the values' column.
    std::string block = "№ пациента\tHb\r\n";
    for (int i = 1; i <= 40; ++i)
        block += std::to_string(i) + "\t" + olv::pictures::Number(118 + (i * 7) % 31) + "\r\n";
    picturePaste(block, "paste-columns.png", sample);

    Click(windows.BasicStatistics());
    Save(windows.BasicStatistics(), dir, "basic-statistics.png");

    take(olv::pictures::RegressionAnswers(seed));
    Click(windows.Regression());
    Save(windows.Regression(), dir, "regression.png");
    return troubled ? 1 : 0;
}
