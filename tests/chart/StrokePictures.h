#pragma once

#include <QImage>
#include <QPainter>
#include <QPen>

#include <functional>

namespace olv::test {

// The pictures the stroke tests draw into: white, of one size.
constexpr int kStrokeWidth = 320, kStrokeHeight = 200;

inline QImage BlankPicture() {
    QImage image(kStrokeWidth, kStrokeHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// A change to the painter a case makes before drawing (a clip, a move).
using PainterSetup = std::function<void(QPainter&)>;

// A smoothing painter with the pen and no brush, then the case's change.
inline void PrepareSmoothed(QPainter& painter, const QPen& pen, const PainterSetup& setup) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    if (setup) setup(painter);
}

}  // namespace olv::test
