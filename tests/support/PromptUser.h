#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace olv {
class PromptDialog;
}

namespace olv::test {

// A user at the real modal prompt dialogs and error boxes while it lives:
// each prompt dialog shown gets the next step; each error box is read and
// confirmed. A dialog beyond the steps fails the test and is cancelled; so
// does one still open kWaitMs after its step.
class PromptUser : public QObject {
public:
    using Step = std::function<void(PromptDialog*)>;

    explicit PromptUser(std::vector<Step> steps);
    ~PromptUser() override;

    // Clears the edit, types the text key by key, presses "OK".
    static Step Type(const std::string& text);
    // Puts the text on the clipboard, presses Ctrl+V in the edit, reads the
    // remaining-values line into `line` (when given), then presses "OK" (or
    // "Cancel").
    static Step Paste(const std::string& text, bool ok = true, QString* line = nullptr);
    static Step Cancel();

    void Add(std::vector<Step> steps);

    std::size_t Dialogs() const { return dialogs_; }
    std::size_t Unused() const { return steps_.size() - next_; }
    // What the error boxes said, in order.
    const std::vector<std::string>& Boxes() const { return boxes_; }

private:
    void Look();

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    std::size_t dialogs_ = 0;
    std::vector<std::string> boxes_;
    QPointer<QWidget> answered_;  // the dialog answered last, and when
    QElapsedTimer answeredAt_;
    QTimer timer_;
};

// The edit's remaining-values line as it reads now, "" while hidden.
QString RemainingLine(PromptDialog* dialog);

}  // namespace olv::test
