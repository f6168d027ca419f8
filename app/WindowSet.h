#pragma once

#include <memory>

class TForm1;
class TForm2;
class TForms1;
class TForm2s;
class TForm3;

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
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<TForms1> forms1_;
    std::unique_ptr<TForm2s> form2s_;
    std::unique_ptr<TForm3> form3_;
};
