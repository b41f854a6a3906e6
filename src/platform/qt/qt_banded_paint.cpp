/*
 * Splits a tall image copy or fill into horizontal bands, drawn from top to bottom in separate
 * painter calls.
 */
#include "platform/qt/qt_banded_paint.h"

#include <algorithm>
#include <cmath>

namespace tarvo::platform {

namespace {
constexpr qreal kBandRows = 64;
}

void drawImageInBands(QPainter& p, const QRectF& target, const QImage& image, const QRectF& from, qreal targetRatio) {
    if (from.height() <= 0) return;
    // Target units per image row. At scale 2 and ratio 1 a band is 32 image rows, landing on 64
    // device rows.
    const qreal scale = target.height() / from.height();
    // Fewer than kBandRows rows on either side of the copy.
    const qreal band = std::max<qreal>(1, std::floor(kBandRows / std::max<qreal>(1, scale * targetRatio)));
    for (qreal top = 0; top < from.height(); top += band) {
        const qreal rows = std::min(band, from.height() - top);
        p.drawImage(QRectF(target.left(), target.top() + top * scale, target.width(), rows * scale), image,
                    QRectF(from.left(), from.top() + top, from.width(), rows));
    }
}

void fillInBands(QPainter& p, const QRect& area, const QColor& colour, qreal targetRatio) {
    // At ratio 2 a band is 32 rows, or 64 on the device; the minimum of 1 keeps the loop moving.
    const int band = std::max(1, static_cast<int>(kBandRows / targetRatio));
    for (int top = area.top(); top <= area.bottom(); top += band)
        p.fillRect(QRect(area.left(), top, area.width(), std::min(band, area.bottom() + 1 - top)), colour);
}

} // namespace tarvo::platform
