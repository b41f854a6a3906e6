#pragma once
#include <QImage>
#include <QRect>

namespace tarvo::platform {

// Copying device pixels between two images of Format_ARGB32_Premultiplied
// without a painter: for the small areas of meters, a QPainter call costs
// far more than the pixels themselves.
enum class PixelBlend {
    Copy,       // the source replaces what is there
    SourceOver, // Qt's premultiplied source-over, to the bit
};

// Copies the device pixels of `from` starting at fromAt onto `to` at target
// (device pixels, inside both images). Returns the first and last rows
// (relative to target) that changed, or an empty span when none did. With
// `compare` off every row counts as changed and nothing is read back.
struct ChangedRows {
    int first = -1;
    int last = -1;
    bool any() const { return first >= 0; }
};
ChangedRows blitPixels(const QImage& from, QPoint fromAt, QImage& to, const QRect& target, PixelBlend blend,
                       bool compare);

// One premultiplied pixel s over d, rounded as Qt's raster engine rounds.
inline QRgb sourceOver(QRgb s, QRgb d) {
    const uint keep = 255 - qAlpha(s);
    if (keep == 0) return s;
    uint rb = (d & 0xff00ffu) * keep;
    rb = ((rb + ((rb >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    uint ag = ((d >> 8) & 0xff00ffu) * keep;
    ag = (ag + ((ag >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
    return s + (rb | ag);
}

} // namespace tarvo::platform
