#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace olv {

// The modal one-line prompt: caption, prompt text, an edit of at most 255
// characters holding the default (selected), "OK" and "Cancel". Object names
// PromptDialog, PromptEdit, PromptOk, PromptCancel.
class PromptDialog : public QDialog {
    Q_OBJECT
public:
    PromptDialog(const QString& caption, const QString& prompt, const QString& defaultText,
                 QWidget* parent = nullptr);

    QLineEdit* Edit() const { return edit_; }

protected:
    // The window's close button, Alt+F4 or a window manager's close request:
    // always "Cancel" while the prompt is up, and the close always goes ahead.
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* label_;
    QLineEdit* edit_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

// Shows the dialog modally; the edit's text after "OK", the default otherwise.
std::string RunPromptDialog(const std::string& caption, const std::string& prompt,
                            const std::string& defaultText);

// Makes PromptForText show the dialog.
void InstallPromptDialog();

}  // namespace olv
