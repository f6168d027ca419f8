#pragma once

#include <QColor>

#include "core/Colours.h"

class QLabel;
class QWidget;

namespace olv {

// A label's font as a window designs it: the window's sans-serif family at a
// pixel height, with its styles.
struct LabelFont {
    int pixelHeight = 11;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};
void SetLabelFont(QLabel* label, const LabelFont& font);

// A colour value (red in the low byte) as Qt's colour.
QColor ToQColor(Colour colour);

// Fixed colours, not the theme's.
void SetTextColour(QWidget* widget, Colour colour);
void SetBackground(QWidget* widget, Colour colour);

// The designed label widths fit a narrower font than the system's: a label
// whose text needs more room grows to the right, or, where it would run under
// the control on its right, moves left instead. Call after the fonts are set.
void FitLabelsToText(QWidget* window);

}  // namespace olv
