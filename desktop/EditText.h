#pragma once

#include "core/Sinks.h"

class QLineEdit;

namespace olv {

// A sink that replaces the edit's text and shows it from its first character,
// so that a number too long for the edit keeps its leading digits in view.
// The text is fitted to the edit as ShowWholeText does.
TextSink TextInto(QLineEdit* edit);

// The edit's face is narrowed, just enough and down to kNarrowestStretch per
// cent of its width, so that its whole text fits the edit; a text wider even
// so carries its whole self as the edit's tooltip, and the edit shows it from
// its first character. A text that fits at the window font's width keeps it.
void ShowWholeText(QLineEdit* edit);
inline constexpr int kNarrowestStretch = 75;

}  // namespace olv
