#pragma once

#include <memory>

#include "core/Prompt.h"

class TrendWindow;
class HelpWindow;
class StatisticsLauncher;
class BasicStatisticsWindow;
class RegressionWindow;

// The program's five windows, created once in a fixed order and held in their
// units' globals (Form1 ... Form3) until the set is destroyed. Form1 is the
// main window: closing it ends the application; closing any other only hides
// it, its contents intact. The set owns the prompt the three analysis windows
// ask through, the modal dialog answering it.
class WindowSet {
public:
    WindowSet();
    ~WindowSet();
    WindowSet(const WindowSet&) = delete;
    WindowSet& operator=(const WindowSet&) = delete;

    // Shows the main window; the other four stay hidden until asked for.
    void ShowMain();

    // The analyses' prompt (tests give it a scripted responder).
    olv::Prompt& Prompt() { return prompt_; }

private:
    olv::Prompt prompt_;
    std::unique_ptr<TrendWindow> form1_;
    std::unique_ptr<HelpWindow> form2_;
    std::unique_ptr<StatisticsLauncher> forms1_;
    std::unique_ptr<BasicStatisticsWindow> form2s_;
    std::unique_ptr<RegressionWindow> form3_;
};
