/*
 * Narrows a font through its stretch and finds the first stretch at which a text fits.
 */
#include "desktop/FaceNarrowing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>

namespace olv {

QFont FaceAtStretch(QFont face, int stretch) {
    face.setStretch(stretch == 100 ? QFont::AnyStretch : stretch);
    return face;
}

int FittingStretch(const QFont& face, const QString& text, double room,
                   const NarrowingSteps& steps) {
    // From 100 by 10 to 75, it measures 100, 90 and 80, then returns 75 unmeasured.
    for (int stretch = steps.widest; stretch > steps.narrowest; stretch -= steps.step)
        if (QFontMetricsF(FaceAtStretch(face, stretch)).horizontalAdvance(text) <= room)
            return stretch;
    return steps.narrowest;
}

}  // namespace olv
