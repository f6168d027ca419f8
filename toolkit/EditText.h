#pragma once

#include "core/Sinks.h"

class QLineEdit;

namespace olv {

// A sink that replaces the edit's text and shows it from its first character,
// so that a number too long for the edit keeps its leading digits in view.
TextSink TextInto(QLineEdit* edit);

}  // namespace olv
