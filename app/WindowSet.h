#pragma once

#include <memory>

#include "core/Prompt.h"

namespace olv {
class BasicStatisticsWindow;
class HelpWindow;
class HintTracker;
class RegressionWindow;
class StatisticsLauncher;
class TrendWindow;
}  // namespace olv

// The program's five windows, created once in a fixed order (Form1, Form2,
// Forms1, Form2s, Form3) and destroyed with the set, and what they share: the
// hint tracker whose hints the main window's status line shows. Each window
// is handed the windows it shows: the main window the help window and the
// launcher, the launcher the two analysis windows. Form1 is the main window:
// closing it ends the application; closing any other only hides it, its
// contents intact. The set owns the prompt the three analysis windows ask
// through, the modal dialog answering it.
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

    // Whether the memos' faces have been loaded, which the set does shortly
    // after the main window's first paint.
    bool MemoFacesLoaded() const { return memoFacesLoaded_; }

    olv::TrendWindow* Main() const { return form1_.get(); }
    olv::HelpWindow* Help() const { return form2_.get(); }
    olv::StatisticsLauncher* Launcher() const { return forms1_.get(); }
    olv::BasicStatisticsWindow* BasicStatistics() const { return form2s_.get(); }
    olv::RegressionWindow* Regression() const { return form3_.get(); }

private:
    olv::Prompt prompt_;
    bool memoFacesLoaded_ = false;
    std::unique_ptr<olv::HintTracker> hints_;
    std::unique_ptr<olv::TrendWindow> form1_;
    std::unique_ptr<olv::HelpWindow> form2_;
    std::unique_ptr<olv::StatisticsLauncher> forms1_;
    std::unique_ptr<olv::BasicStatisticsWindow> form2s_;
    std::unique_ptr<olv::RegressionWindow> form3_;
};
