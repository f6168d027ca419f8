#include "app/WindowSet.h"

#include <QCoreApplication>
#include <QEvent>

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
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close && event->isAccepted()) QCoreApplication::quit();
        return QObject::eventFilter(watched, event);
    }
};

template <typename Window, typename... Args>
std::unique_ptr<Window> Create(Window*& global, const char* name, bool main, Args&... args) {
    auto window = std::make_unique<Window>(args...);
    window->setObjectName(QString::fromLatin1(name));
    window->setAttribute(Qt::WA_QuitOnClose, main);
    global = window.get();
    return window;
}

}  // namespace

WindowSet::WindowSet()
    : form1_(Create(Form1, "Form1", true, prompt_)),
      form2_(Create(Form2, "Form2", false)),
      forms1_(Create(Forms1, "Forms1", false)),
      form2s_(Create(Form2s, "Form2s", false, prompt_)),
      form3_(Create(Form3, "Form3", false, prompt_)) {
    olv::InstallPromptDialog(prompt_);
    form1_->installEventFilter(new QuitOnClose(form1_.get()));
}

WindowSet::~WindowSet() {
    form3_.reset();
    form2s_.reset();
    forms1_.reset();
    form2_.reset();
    form1_.reset();
    Form3 = nullptr;
    Form2s = nullptr;
    Forms1 = nullptr;
    Form2 = nullptr;
    Form1 = nullptr;
}

void WindowSet::ShowMain() { form1_->show(); }
