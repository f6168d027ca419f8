#include "chart/PlusCasing.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cstdint>

namespace olv {

bool PlusCasing::Draw(QPainter* painter, const QPainterPath& stretches) {
    const QPen pen = painter->pen();
    const QTransform transform = painter->transform();
    const QPaintDevice* device = painter->device();
    if (transform.type() > QTransform::TxTranslate ||
        painter->testRenderHint(QPainter::Antialiasing) || !device ||
        (device->devType() != QInternal::Image && device->devType() != QInternal::Pixmap &&
         device->devType() != QInternal::Widget) ||
        device->devicePixelRatio() != 1 || !pen.isCosmetic() || pen.style() != Qt::SolidLine ||
        pen.brush().style() != Qt::SolidPattern || pen.color().alpha() != 255 ||
        painter->opacity() != 1 ||
        painter->compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    if (stretches.isEmpty()) return true;

    // In device pixels: the line's bounds and what the clip leaves visible,
    // two pixels wider each way, so that every visible pixel of the layer
    // has its four neighbours in the mask.
    QRect area =
        transform.mapRect(stretches.controlPointRect()).toAlignedRect().adjusted(-2, -2, 2, 2);
    QRect visible(0, 0, device->width(), device->height());
    if (painter->hasClipping())
        visible &= transform.mapRect(painter->clipBoundingRect()).toAlignedRect();
    area &= visible.adjusted(-2, -2, 2, 2);
    if (area.width() < 3 || area.height() < 3) return true;

    if (mask_.size() != area.size()) {
        mask_ = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
        layer_ = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
    }
    mask_.fill(Qt::transparent);
    {
        QPainter line(&mask_);
        line.setRenderHint(QPainter::Antialiasing, false);
        // Clipped to the whole mask, Qt's stroker fills its spans without
        // clipping each: half the cost of the stroke.
        line.setClipRect(mask_.rect());
        line.setTransform(transform * QTransform::fromTranslate(-area.left(), -area.top()));
        QPen white = pen;
        white.setColor(Qt::white);
        line.setPen(white);
        line.setBrush(Qt::NoBrush);
        line.drawPath(stretches);
    }

    // Each pixel of the layer: the colour where a neighbour is painted in the
    // mask (every painted mask pixel is opaque white, all bits set).
    const std::uint32_t colour = qPremultiply(pen.color().rgba());
    const int width = area.width(), height = area.height();
    for (int y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(layer_.scanLine(y));
        if (y == 0 || y == height - 1) {
            std::fill(out, out + width, 0u);
            continue;
        }
        const auto* above = reinterpret_cast<const std::uint32_t*>(mask_.constScanLine(y - 1));
        const auto* row = reinterpret_cast<const std::uint32_t*>(mask_.constScanLine(y));
        const auto* below = reinterpret_cast<const std::uint32_t*>(mask_.constScanLine(y + 1));
        out[0] = out[width - 1] = 0;
        for (int x = 1; x < width - 1; ++x)
            out[x] = colour & (row[x - 1] | row[x + 1] | above[x] | below[x]);
    }

    painter->save();
    painter->resetTransform();
    painter->drawImage(area.topLeft(), layer_);
    painter->restore();
    return true;
}

}  // namespace olv
