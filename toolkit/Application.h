#pragma once

class QApplication;

namespace olv {

// The window font: "MS Sans Serif" at 11 pixels becomes the system's
// sans-serif font at that pixel height.
void ApplyWindowFont(QApplication& app);

// Everything the program sets up on its application object before the
// windows are created: the window font, the decimal separator of the system
// locale, the prompt dialog, the message boxes and the hint tracker.
void SetUpApplication(QApplication& app);

}  // namespace olv
