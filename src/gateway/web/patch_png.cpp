#include "gateway/web/patch_png.h"

#include <QBuffer>

#include "gateway/web/exact_palette.h"

namespace tarvo::gateway {

namespace {

// A palette costs three bytes a colour in every PNG: a patch takes one only
// when it has at least this many pixels a colour (smaller patches of many
// colours, such as a meter's shaded bar, come out smaller in RGB).
constexpr qint64 kPixelsPerPaletteColour = 32;

QByteArray writePng(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace

QByteArray encodePatchPng(const QImage& image, const QRect& device) {
    QImage part = image.copy(device);
    part.setDevicePixelRatio(1.0);
    part.convertTo(QImage::Format_RGB32);
    const std::optional<QImage> palette = exactPaletteImage(part);
    const qint64 pixels = static_cast<qint64>(part.width()) * part.height();
    if (palette && pixels >= kPixelsPerPaletteColour * palette->colorCount()) return writePng(*palette);
    return writePng(part);
}

} // namespace tarvo::gateway
