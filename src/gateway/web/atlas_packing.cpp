/*
 * Packs rectangles onto shelves in one pass over their indices, tallest first, writing each
 * position back under the input index so that callers can match positions to their sizes.
 */
#include "gateway/web/atlas_packing.h"

#include <algorithm>
#include <numeric>

namespace tarvo::gateway {

AtlasLayout packShelves(const std::vector<QSize>& sizes, int shelfWidth) {
    AtlasLayout layout;
    layout.at.resize(sizes.size());
    for (const QSize& s : sizes) shelfWidth = std::max(shelfWidth, s.width());
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return sizes[a].height() > sizes[b].height(); });
    int shelfTop = 0;
    int shelfHeight = 0;
    int x = 0;
    int width = 0;
    for (size_t i : order) {
        const QSize& s = sizes[i];
        // With 6x4, 5x3 and 3x2 at width 10, 6 + 5 passes 10, so the second opens a shelf at y 4
        // and the third joins it at (5,4); the picture is 8x7.
        if (x > 0 && x + s.width() > shelfWidth) {
            shelfTop += shelfHeight;
            shelfHeight = 0;
            x = 0;
        }
        layout.at[i] = QPoint(x, shelfTop);
        x += s.width();
        width = std::max(width, x);
        shelfHeight = std::max(shelfHeight, s.height());
    }
    layout.size = QSize(width, shelfTop + shelfHeight);
    return layout;
}

} // namespace tarvo::gateway
