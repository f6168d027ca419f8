#pragma once

#include "core/Sinks.h"
#include "stats/SampleMoments.h"

namespace olv {

// The conclusion on normality: "Закон распределения чисел можно отличным от
// нормального" when the law departs from the normal one, else "... можно
// считать нормальным", and that line once more when A = 0 and E = 0. A
// not-a-number A raises "Invalid floating point operation" before any line.
void WriteNormalityConclusion(const SampleMoments& moments, const LineSink& out);

// The 13 listing lines "m1=" ... "U4=".
void ListSampleMoments(const SampleMoments& moments, const LineSink& out);

}  // namespace olv
