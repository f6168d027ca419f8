#pragma once

#include <QFont>
#include <QString>

namespace olv {

// The windows are laid out for "MS Sans Serif" at a character height of
// 11 pixels. Liberation Sans (Debian package fonts-liberation2) has Arial's
// metrics and covers Cyrillic; at 11 pixels its captions come within 2 pixels
// of the widths the layout gives its self-sizing labels, where DejaVu Sans,
// the desktop's usual sans-serif, is up to 15 % wider.
inline constexpr int kWindowFontPixels = 11;
inline const QString kWindowFontFamily = QStringLiteral("Liberation Sans");

// The window font: that family at that pixel size, falling back to the
// system's sans-serif font when the family is not installed.
QFont WindowFont();

// Whether the window font resolves to its own family on this machine.
bool WindowFontInstalled();

}  // namespace olv
