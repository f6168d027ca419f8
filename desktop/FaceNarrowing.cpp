#include "desktop/FaceNarrowing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>

namespace olv {

QFont FaceAtStretch(QFont face, int stretch) {
    face.setStretch(stretch == 100 ? QFont::AnyStretch : stretch);
    return face;
}

// A narrower face never measures a text wider (each glyph's advance shrinks
// with the stretch). The widest step is measured first (the face as it is,
// or a guess that fits most often); below it the steps are halved rather than
// walked: each step measured loads the face at that stretch, a font engine of
// its own, which costs far more than the measuring.
int FittingStretch(const QFont& face, const QString& text, double room,
                   const NarrowingSteps& steps) {
    auto stretchAt = [&](int k) { return steps.widest - k * steps.step; };
    auto fits = [&](int k) {
        return QFontMetricsF(FaceAtStretch(face, stretchAt(k))).horizontalAdvance(text) <= room;
    };
    int count = 0;  // the steps above the narrowest
    while (stretchAt(count) > steps.narrowest) ++count;
    if (count == 0 || fits(0)) return count == 0 ? steps.narrowest : steps.widest;
    // The first step that fits lies in low .. high (high: none of them).
    int low = 1, high = count;
    while (low < high) {
        const int k = low + (high - low) / 2;
        if (fits(k))
            high = k;
        else
            low = k + 1;
    }
    return low < count ? stretchAt(low) : steps.narrowest;
}

}  // namespace olv
