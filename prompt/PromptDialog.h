#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace olv {

class PasteEdit;
class Prompt;
struct PromptQuestion;
struct PromptReply;

// The modal one-line prompt: caption, prompt text, an edit of at most 255
// characters holding the default (selected), "OK" and "Cancel". Object names
// PromptDialog, PromptEdit, PromptOk, PromptCancel. After a paste the line
// PromptRemaining under the edit says what the pasted cells will answer and
// what they leave out (prompt/PasteText.h); a question that appears again
// once a paste's answers ran out says there how many were taken. A pasted
// block with more columns than the question takes shows the choice of
// columns (PromptColumns, its label PromptColumnsLabel) with the default
// chosen; numbers pasted with the other decimal separator show the choice to
// read them with the user's (PromptSeparator). Both are keyboard controls in
// the tab order after the edit.
class PromptDialog : public QDialog {
    Q_OBJECT
public:
    PromptDialog(const QString& caption, const QString& prompt, const QString& defaultText,
                 QWidget* parent = nullptr);

    QLineEdit* Edit() const;
    PasteEdit* Paste() const { return edit_; }

    // The line of a question asked again after a paste ran out.
    void ShowTaken(const QString& line);

protected:
    // The window's close button, Alt+F4 or a window manager's close request:
    // always "Cancel" while the prompt is up, and the close always goes ahead.
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowRemaining();
    void ShowChoices();
    void Reread();
    void ShowLine(const QString& text);
    void FitHeight();

    QLabel* label_;
    PasteEdit* edit_;
    QLabel* remaining_;
    QLabel* columnsLabel_;
    QComboBox* columns_;
    QCheckBox* separator_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QString taken_;
};

// Shows the dialog modally for `question`, a paste read for what it can take.
// After "OK": the edit's text and, after a paste, the answers that follow it;
// every other way out: the default alone.
PromptReply RunPromptDialog(const PromptQuestion& question);

// Makes `prompt` ask through the dialog.
void InstallPromptDialog(Prompt& prompt);

}  // namespace olv
