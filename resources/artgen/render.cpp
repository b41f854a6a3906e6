/*
 * Turns ids into images by handing a painter on a transparent canvas to the paint functions.
 * Bitmaps are painted in panel pixels under a scaled painter, while icons are painted at their
 * final pixel size. Ids that nothing matches end as a null image.
 */
#include "render.h"

#include "families.h"
#include "resources/bitmap_ids.h"
#include "resources/icon_ids.h"

#include <QPainter>

namespace tarvo::artgen {

namespace {

QImage blank(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

void prepare(QPainter& p, int scale) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.scale(scale, scale);
}

} // namespace

QImage renderBitmap(int id, int scale) {
    const res::BitmapInfo* info = res::findBitmap(id);
    if (!info || (scale != 1 && scale != 2)) return {};
    QImage img = blank(info->width * scale, info->height * scale);
    QPainter p(&img);
    prepare(p, scale);
    p.setClipRect(QRectF(0, 0, info->width, info->height));
    // Each painter reports whether the id was its own, and the chain stops at the first that did.
    const bool painted = paintBackground(id, p) || paintMenuButton(id, p) || paintButton(id, p) ||
                         paintKnobPart(id, p) || paintMeterPart(id, p);
    // Ends painting before the image is copied out.
    p.end();
    return painted ? img : QImage();
}

QImage renderAppIcon(int size) {
    QImage img = blank(size, size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    paintAppIcon(p, size);
    return img;
}

// The painter gets the position in kConnectingIcons, not the id: 180 is frame 1.
QImage renderConnectingIcon(int id) {
    int frame = -1;
    for (int i = 0; i < 5; ++i)
        if (res::kConnectingIcons[i] == id) frame = i;
    if (frame < 0) return {};
    QImage img = blank(res::kConnectingIconSize, res::kConnectingIconSize);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    paintConnectingIcon(p, frame);
    return img;
}

} // namespace tarvo::artgen
