#include "app/WindowSet.h"

#include <QCoreApplication>
#include <QEvent>

#include "desktop/GuardedHandler.h"
#include "desktop/HintTracker.h"
#include "desktop/Keyboard.h"
#include "desktop/WindowPlacement.h"
#include "memo/Memo.h"
#include "prompt/PromptDialog.h"
#include "windows/BasicStatisticsWindow.h"
#include "windows/HelpWindow.h"
#include "windows/RegressionWindow.h"
#include "windows/StatisticsLauncher.h"
#include "windows/TrendWindow.h"

namespace {

// Ends the application when the main window is closed, whatever else is open.
class QuitOnClose : public QObject {
public:
    using QObject::QObject;

protected:
    // The event is passed on after the check, so the window still handles its own close.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close && event->isAccepted()) QCoreApplication::quit();
        return QObject::eventFilter(watched, event);
    }
};

// Milliseconds from the main window's first paint to the loading of the
// memos' faces: after the turns of the event loop that follow the first
// frame (its flush, the window manager's replies), well before a user's
// first click.
constexpr int kPrepareFacesAfterMs = 10;

// Arguments are taken by reference, so the windows are handed the set's own prompt and not a copy.
template <typename Window, typename... Args>
std::unique_ptr<Window> Create(const char* name, bool main, Args&... args) {
    auto window = std::make_unique<Window>(args...);
    window->setObjectName(QString::fromLatin1(name));
    window->setAttribute(Qt::WA_QuitOnClose, main);
    olv::PressButtonsWithEnter(window.get());
    return window;
}

}  // namespace

WindowSet::WindowSet()
    : hints_(std::make_unique<olv::HintTracker>()),
      form1_(Create<olv::TrendWindow>("Form1", true, prompt_)),
      form2_(Create<olv::HelpWindow>("Form2", false)),
      forms1_(Create<olv::StatisticsLauncher>("Forms1", false)),
      form2s_(Create<olv::BasicStatisticsWindow>("Form2s", false, prompt_)),
      form3_(Create<olv::RegressionWindow>("Form3", false, prompt_)) {
    olv::InstallPromptDialog(prompt_);
    form1_->installEventFilter(new QuitOnClose(form1_.get()));
    form1_->SetHelpAndLauncher(form2_.get(), forms1_.get());
    forms1_->SetAnalysisWindows(form2s_.get(), form3_.get());
    olv::TrendWindow* main = form1_.get();
    QObject::connect(
        hints_.get(), &olv::HintTracker::hintChanged, main,
        [main](const QString& hint) { olv::RunGuarded([&] { main->ShowHint(hint); }); });
    // The memos' faces load while the user reads the main window, not in
    // the first run, and not before the main window is on screen.
    olv::AfterFirstPaint(main, kPrepareFacesAfterMs, [this, main] {
        olv::RunGuarded([&] { olv::PrepareMemoFaces(main->font()); });
        memoFacesLoaded_ = true;
    });
}

// Defined here because the header only declares the window types. Windows go in reverse order of
// creation, each before the one that holds a pointer to it.
WindowSet::~WindowSet() {
    form3_.reset();
    form2s_.reset();
    forms1_.reset();
    form2_.reset();
    form1_.reset();
}

void WindowSet::ShowMain() { form1_->show(); }
