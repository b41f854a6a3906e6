/*
 * Checks an id against the tables, builds its resource path and lets Qt load the image.
 */
#include "resources/bitmap_resources.h"

#include "resources/bitmap_ids.h"
#include "resources/icon_ids.h"

#include <QString>

namespace tarvo::res {

QImage loadBitmap(int id, qreal devicePixelRatio) {
    if (!findBitmap(id)) return {};
    // Only two sizes exist, so a ratio of 1.25 already takes the double-size image, which is then
    // marked as ratio 2 and not 1.25.
    const int scale = devicePixelRatio > 1.0 ? 2 : 1;
    QImage img(QString::fromStdString(bitmapResourcePath(id, scale)));
    if (!img.isNull()) img.setDevicePixelRatio(scale);
    return img;
}

QIcon appIcon() {
    QIcon icon;
    for (int size : kAppIconSizes) icon.addFile(QString::fromStdString(appIconResourcePath(size)), QSize(size, size));
    return icon;
}

QImage loadConnectingIcon(int id) {
    for (int frame : kConnectingIcons)
        if (frame == id) return QImage(QString::fromStdString(connectingIconResourcePath(id)));
    return {};
}

} // namespace tarvo::res
