// Drives the real windows through one run of each analysis with scripted
// answers and saves a picture of every window: docs/*.png for the README.
// Run it under a display (scripts/screenshots.sh uses Xvfb).
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

#include "app/WindowSet.h"
#include "toolkit/Application.h"
#include "core/Conversions.h"
#include "core/Notices.h"
#include "core/Prompt.h"
#include "windows/TrendWindow.h"
#include "windows/HelpWindow.h"
#include "windows/StatisticsLauncher.h"
#include "windows/BasicStatisticsWindow.h"
#include "windows/RegressionWindow.h"

namespace {

std::deque<std::string> answers;
// An error box or a math notice during a run: the pictures would show a
// broken run, so the driver fails.
bool troubled = false;

std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

// A small deterministic generator, so the pictures are the same every time.
double Noise(unsigned& state) {
    state = state * 1103515245u + 12345u;
    return ((state >> 8) & 0xFFFF) / 65535.0 - 0.5;
}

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
    olv::SetUpApplication(app);
    olv::SetDecimalSeparator(".");
    olv::SetPromptResponder([](const std::string&, const std::string&, const std::string& def) {
        if (answers.empty()) return def;
        std::string a = answers.front();
        answers.pop_front();
        return a;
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

    WindowSet windows;
    windows.ShowMain();
    unsigned seed = 2026;

    answers = {"2000", "2020"};
    for (int i = 0; i < 21; ++i) answers.push_back(Number(120 + 2.5 * i + 8 * Noise(seed)));
    Click(Form1);
    Save(Form1, dir, "trend.png");

    Save(Form2, dir, "help.png");
    Save(Forms1, dir, "launcher.png");

    answers.clear();
    for (int i = 0; i < 120; ++i) answers.push_back(Number(36.6 + 0.6 * (Noise(seed) + Noise(seed))));
    answers.push_back("STOP");
    Click(Form2s);
    Save(Form2s, dir, "basic-statistics.png");

    answers.clear();
    for (int i = 1; i <= 30; ++i) {
        answers.push_back(std::to_string(i));
        answers.push_back(Number(5 * std::exp(0.08 * i) * (1 + 0.1 * Noise(seed))));
    }
    answers.push_back("STOP");
    Click(Form3);
    Save(Form3, dir, "regression.png");
    return troubled ? 1 : 0;
}
