#pragma once
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>

namespace tarvo::platform {

// Qt's raster engine hands a blit or fill of 96 device rows or more to its
// own thread pool; for panes this small the hand-off costs more than the
// work. These draw tall areas in bands of fewer rows instead.

// The part `from` (image pixels) of image into target (painter coordinates);
// targetRatio is the painter device's pixel ratio.
void drawImageInBands(QPainter& p, const QRectF& target, const QImage& image, const QRectF& from,
                      qreal targetRatio = 1.0);
// A fill of area (painter coordinates) on a device of pixel ratio targetRatio.
void fillInBands(QPainter& p, const QRect& area, const QColor& colour, qreal targetRatio);

} // namespace tarvo::platform
