#pragma once

class QString;
class QWidget;

namespace olv {

// How long a confirmation stays, in milliseconds.
inline constexpr int kConfirmationMs = 3000;

// The objectName of the transient note.
inline constexpr const char* kConfirmationNoteName = "ConfirmationNote";

// A short note that a copy or a save went through: shown for a few seconds in
// the status bar of the window that holds `anchor` where it has one, or else
// as a transient note beside `anchor`.
void ShowConfirmation(QWidget* anchor, const QString& text);

}  // namespace olv
