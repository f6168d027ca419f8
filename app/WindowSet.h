#pragma once

#include <memory>

class TrendWindow;
class HelpWindow;
class StatisticsLauncher;
class BasicStatisticsWindow;
class RegressionWindow;

// The program's five windows, created once in a fixed order and held in their
// units' globals (Form1 ... Form3) until the set is destroyed. Form1 is the
// main window: closing it ends the application; closing any other only hides
// it, its contents intact.
class WindowSet {
public:
    WindowSet();
    ~WindowSet();
    WindowSet(const WindowSet&) = delete;
    WindowSet& operator=(const WindowSet&) = delete;

    // Shows the main window; the other four stay hidden until asked for.
    void ShowMain();

private:
    std::unique_ptr<TrendWindow> form1_;
    std::unique_ptr<HelpWindow> form2_;
    std::unique_ptr<StatisticsLauncher> forms1_;
    std::unique_ptr<BasicStatisticsWindow> form2s_;
    std::unique_ptr<RegressionWindow> form3_;
};
