/*
 * Works straight on the images' memory, one row at a time, copying or blending, and keeps the span
 * of rows that changed. Nothing is clipped here, so an area reaching outside either image would
 * touch foreign memory.
 */
#include "platform/qt/qt_pixel_copy.h"

#include <cstring>

namespace tarvo::platform {

ChangedRows blitPixels(const QImage& from, QPoint fromAt, QImage& to, const QRect& target, PixelBlend blend,
                       bool compare) {
    ChangedRows changed;
    if (target.isEmpty()) return changed;
    const qsizetype inStride = from.bytesPerLine();
    const qsizetype outStride = to.bytesPerLine();
    const auto* in = from.constBits() + fromAt.y() * inStride + static_cast<size_t>(fromAt.x()) * sizeof(QRgb);
    // bits() first gives a shared image its own copy, so a painter already open on it has to be
    // ended before this call.
    auto* out = to.bits() + target.y() * outStride + static_cast<size_t>(target.x()) * sizeof(QRgb);
    const int width = target.width();
    const size_t rowBytes = static_cast<size_t>(width) * sizeof(QRgb);
    for (int y = 0; y < target.height(); ++y, in += inStride, out += outStride) {
        bool rowChanged = !compare;
        if (blend == PixelBlend::Copy) {
            // An equal row is left unwritten and does not widen the span.
            if (compare) rowChanged = std::memcmp(out, in, rowBytes) != 0;
            if (rowChanged) std::memcpy(out, in, rowBytes);
        } else {
            const auto* s = reinterpret_cast<const QRgb*>(in);
            auto* d = reinterpret_cast<QRgb*>(out);
            for (int x = 0; x < width; ++x) {
                if (s[x] == 0) continue; // fully transparent
                const QRgb result = sourceOver(s[x], d[x]);
                if (result != d[x]) {
                    d[x] = result;
                    rowChanged = true;
                }
            }
        }
        if (!rowChanged) continue;
        // The span has no gaps: if only rows 2 and 5 change, it is 2 to 5.
        if (changed.first < 0) changed.first = y;
        changed.last = y;
    }
    return changed;
}

} // namespace tarvo::platform
