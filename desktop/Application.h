#pragma once

class QApplication;

namespace olv {

// Gives every window the window font (desktop/WindowFont.h), whatever the
// desktop's default font is.
void ApplyWindowFont(QApplication& app);

// Everything the program sets up on its application object before the
// windows are created: the window font, the decimal separator of the system
// locale (one per process, set once here), Qt's Russian translation and the
// message boxes.
void SetUpApplication(QApplication& app);

}  // namespace olv
