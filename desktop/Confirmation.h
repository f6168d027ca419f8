#pragma once

class QStatusBar;
class QString;
class QWidget;

namespace olv {

// How long a confirmation stays, in milliseconds.
inline constexpr int kConfirmationMs = 3000;

// The objectName of the transient note.
inline constexpr const char* kConfirmationNoteName = "ConfirmationNote";

// A short note that a copy or a save went through: shown for a few seconds in
// the status bar of the window that holds `anchor` where it has one, or else
// as a transient note beside `anchor`. A newer confirmation replaces it.
void ShowConfirmation(QWidget* anchor, const QString& text);

// Takes away a confirmation still showing in the window that holds `anchor`
// (before an error box says that something failed).
void ClearConfirmation(QWidget* anchor);

// The hint of the control under the mouse in a status bar that also shows
// confirmations: while a confirmation shows, the hint waits and shows when
// the confirmation goes; an empty hint clears the bar.
void ShowStatusHint(QStatusBar* bar, const QString& hint);

}  // namespace olv
