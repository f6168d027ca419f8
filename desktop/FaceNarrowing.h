#pragma once

class QFont;
class QString;

namespace olv {

// The stretches a face is narrowed through: the first tried, the step to the
// next, and the narrowest, which is taken when none wider lets the text fit.
struct NarrowingSteps {
    int widest;
    int step;
    int narrowest;
};

// The face at a stretch in per cent; 100 is the face's own width.
QFont FaceAtStretch(QFont face, int stretch);

// The first stretch of steps.widest, steps.widest - steps.step, … down to
// above steps.narrowest at which `text` measures at most `room` pixels in
// `face`, else steps.narrowest. Measured, not reckoned: narrowed glyph
// advances round.
// The widest step is measured first, then the range below it is halved.
int FittingStretch(const QFont& face, const QString& text, double room,
                   const NarrowingSteps& steps);

}  // namespace olv
