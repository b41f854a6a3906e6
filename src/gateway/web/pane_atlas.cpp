#include "gateway/web/pane_atlas.h"

#include <cstring>

#include "gateway/web/atlas_packing.h"
#include "gateway/web/patch_png.h"

namespace tarvo::gateway {

namespace {

QRect deviceRect(const QRect& r, int scale) {
    return QRect(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale);
}

} // namespace

PanePicture paneAtlas(const PaneRef& pane, const QImage& image, int scale, const std::vector<QRect>& rects) {
    PanePicture picture;
    picture.pane = pane;
    const QRect whole = image.rect();
    if (rects.size() == 1) {
        // The rectangle is the atlas: nothing to copy.
        picture.atlasSize = rects.front().size();
        picture.entries = {{QRect(QPoint(0, 0), rects.front().size()), rects.front().topLeft()}};
        picture.png = encodePatchPng(image, deviceRect(rects.front(), scale).intersected(whole));
        return picture;
    }
    std::vector<QSize> sizes;
    sizes.reserve(rects.size());
    for (const QRect& r : rects) sizes.push_back(r.size());
    const AtlasLayout layout = packShelves(sizes, image.width() / scale);
    // The atlas keeps the pane's pixel format: rows are copied byte for byte.
    QImage atlas(layout.size * scale, image.format());
    // The gaps take a colour of the pane, so that they add none to a palette.
    atlas.fill(image.pixel(deviceRect(rects.front(), scale).topLeft()));
    const auto pixel = static_cast<size_t>(image.depth() / 8);
    for (size_t i = 0; i < rects.size(); ++i) {
        const QRect source = deviceRect(rects[i], scale).intersected(whole);
        const QPoint to = layout.at[i] * scale;
        for (int dy = 0; dy < source.height(); ++dy)
            std::memcpy(atlas.scanLine(to.y() + dy) + static_cast<size_t>(to.x()) * pixel,
                        image.constScanLine(source.y() + dy) + static_cast<size_t>(source.x()) * pixel,
                        static_cast<size_t>(source.width()) * pixel);
        picture.entries.push_back({QRect(layout.at[i], rects[i].size()), rects[i].topLeft()});
    }
    picture.atlasSize = layout.size;
    picture.png = encodePatchPng(atlas, atlas.rect());
    return picture;
}

} // namespace tarvo::gateway
