#pragma once

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace olv {

class PasteEdit;

// The modal one-line prompt: caption, prompt text, an edit of at most 255
// characters holding the default (selected), "OK" and "Cancel". Object names
// PromptDialog, PromptEdit, PromptOk, PromptCancel. After a paste of several
// cells the line PromptRemaining under the edit says how many of them will
// answer the following prompts.
class PromptDialog : public QDialog {
    Q_OBJECT
public:
    PromptDialog(const QString& caption, const QString& prompt, const QString& defaultText,
                 QWidget* parent = nullptr);

    QLineEdit* Edit() const;
    PasteEdit* Paste() const { return edit_; }
    QLabel* Remaining() const { return remaining_; }

protected:
    // The window's close button, Alt+F4 or a window manager's close request:
    // always "Cancel" while the prompt is up, and the close always goes ahead.
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowRemaining(int following);

    QLabel* label_;
    PasteEdit* edit_;
    QLabel* remaining_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

// Shows the dialog modally; the edit's text after "OK", the default otherwise.
// "OK" after a paste of several cells makes the cells after the first the
// pending answers (core/Prompt.h); every other way out drops them.
std::string RunPromptDialog(const std::string& caption, const std::string& prompt,
                            const std::string& defaultText);

// Makes PromptForText show the dialog.
void InstallPromptDialog();

}  // namespace olv
