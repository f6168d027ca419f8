#pragma once

#include <QString>

class QStatusBar;
class QWidget;

namespace olv {

// Teaches Qt's accessibility layer the program's own kinds of controls:
// windows built on a plain widget are frames (role Window) named by their
// captions; a chart is a chart (role Chart) named by its accessible name; a
// header standing on its own shows its sections as column headers with their
// texts. Called once, before the first window is made.
void InstallAccessibility();

// A top-level window built on a plain widget, to be exposed as a frame.
void ExposeAsFrame(QWidget* window);

// The status bar is named by the hint it shows, and by `name` while it shows
// none.
void NameStatusBar(QStatusBar* bar, const QString& name);

}  // namespace olv
