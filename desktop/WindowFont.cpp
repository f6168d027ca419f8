#include "desktop/WindowFont.h"

#include <QFontInfo>

namespace olv {

// The family is found through fontconfig by name rather than by loading a font
// file: fontconfig brings the bold, italic and bold italic faces the labels
// use along with the regular one, finds any installed version of the family
// (fonts-liberation2 or fonts-liberation keep their files in different
// directories, with the same metrics), and keeps its fallback for characters
// the family lacks.
QFont WindowFont() {
    QFont font(kWindowFontFamily);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(kWindowFontPixels);
    return font;
}

bool WindowFontInstalled() { return QFontInfo(WindowFont()).family() == kWindowFontFamily; }

}  // namespace olv
