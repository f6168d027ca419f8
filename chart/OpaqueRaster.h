#pragma once

#include <QPainter>

namespace olv {

// Whether a painter draws with its pen as Qt's raster engine paints pixels,
// so that a line worked out pixel by pixel can stand in for Qt's stroke: a
// device made of pixels (a printer or a picture records vectors), smoothing
// on, no scaling or rotation, source-over at full opacity, and a solid pen
// of one opaque colour.
inline bool PaintsOpaquePixels(const QPainter* painter) {
    const QPaintDevice* device = painter->device();
    const QPen pen = painter->pen();
    return device &&
           (device->devType() == QInternal::Image || device->devType() == QInternal::Pixmap ||
            device->devType() == QInternal::Widget) &&
           painter->transform().type() <= QTransform::TxTranslate &&
           painter->testRenderHint(QPainter::Antialiasing) && painter->opacity() == 1 &&
           painter->compositionMode() == QPainter::CompositionMode_SourceOver &&
           pen.style() == Qt::SolidLine && pen.brush().style() == Qt::SolidPattern &&
           pen.color().alpha() == 255;
}

}  // namespace olv
