/*
 * Narrows a changed region to the pane pixels that really differ from a stored copy of what the
 * viewers of one scale hold. The comparison only reads that copy; noting a sending writes the sent
 * rectangles into it, so without that step the same differences would come out again. Copies are
 * keyed by pane and scale and hold device pixels, while regions and rectangles are in pane pixels.
 * Once an entry is forgotten, the next comparison returns the whole pane.
 */
#include "gateway/web/sent_panes.h"

#include <cstring>
#include <optional>

namespace tarvo::gateway {

namespace {

// The pane columns [first, last] of pane row y within [x0, x1] in which
// the two images (device pixels, scale per pane pixel) differ.
std::optional<std::pair<int, int>> differingColumns(const QImage& a, const QImage& b, int scale, int y, int x0,
                                                    int x1) {
    // depth() is in bits: a 32-bit image gives 4 bytes a pixel, so at scale 2 one pane column is 8
    // bytes.
    const auto pixel = static_cast<size_t>(a.depth() / 8);
    const size_t paneColumn = pixel * static_cast<size_t>(scale);
    std::optional<std::pair<int, int>> span;
    for (int dy = 0; dy < scale; ++dy) {
        const uchar* rowA = a.constScanLine(y * scale + dy);
        const uchar* rowB = b.constScanLine(y * scale + dy);
        for (int x = x0; x <= x1; ++x) {
            const size_t at = static_cast<size_t>(x) * paneColumn;
            if (std::memcmp(rowA + at, rowB + at, paneColumn) == 0) continue;
            // Joined with the span of the device rows above: 5..9 and then a first difference at 3
            // give 3..9.
            span = span ? std::pair{std::min(span->first, x), std::max(span->second, x)} : std::pair{x, x};
            // Only the last differing column can still widen this row's span.
            for (int last = x1; last > span->second; --last) {
                const size_t end = static_cast<size_t>(last) * paneColumn;
                if (std::memcmp(rowA + end, rowB + end, paneColumn) != 0) {
                    span->second = last;
                    break;
                }
            }
            break;
        }
    }
    return span;
}

} // namespace

QRegion SentPanes::differing(const PaneRef& pane, int scale, const QImage& now, const QRegion& changed) const {
    auto it = sent_.find({pane, scale});
    // An image of another size or format cannot be compared byte by byte, so it counts as not
    // sent.
    if (it == sent_.end() || it->second.size() != now.size() || it->second.format() != now.format())
        return QRegion(0, 0, now.width() / scale, now.height() / scale);
    const QImage& before = it->second;
    const QRect paneRect(0, 0, now.width() / scale, now.height() / scale);
    QRegion out;
    for (const QRect& r : changed.intersected(paneRect)) {
        // Rows of the same span are one rectangle.
        std::optional<std::pair<int, int>> runSpan;
        int runTop = 0;
        const auto endRun = [&](int bottom) {
            if (runSpan) out += QRect(QPoint(runSpan->first, runTop), QPoint(runSpan->second, bottom));
            runSpan.reset();
        };
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const auto span = differingColumns(before, now, scale, y, r.left(), r.right());
            // If rows 10 to 12 differ in columns 3..7 and row 13 does not differ, row 13 ends the
            // run at 12 and one rectangle of 5 by 3 pixels comes out.
            if (span == runSpan) continue;
            endRun(y - 1);
            runSpan = span;
            runTop = y;
        }
        endRun(r.bottom());
    }
    return out;
}

void SentPanes::sent(const PaneRef& pane, int scale, const QImage& now, const std::vector<QRect>& rects) {
    // A new key gets a null image, whose size sends it into the whole copy below.
    QImage& copy = sent_[{pane, scale}];
    if (copy.size() != now.size() || copy.format() != now.format()) {
        // A first sending is the whole pane.
        copy = now.copy();
        return;
    }
    const auto pixel = static_cast<size_t>(now.depth() / 8);
    for (const QRect& r : rects) {
        const QRect device(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale);
        // Clipping keeps the memcpy within both images; an empty result has its bottom above its
        // top, so no row is copied.
        const QRect inside = device.intersected(now.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            const size_t at = static_cast<size_t>(inside.left()) * pixel;
            std::memcpy(copy.scanLine(y) + at, now.constScanLine(y) + at, static_cast<size_t>(inside.width()) * pixel);
        }
    }
}

void SentPanes::forgetPane(const PaneRef& pane) {
    for (auto it = sent_.begin(); it != sent_.end();) it = it->first.first == pane ? sent_.erase(it) : std::next(it);
}

void SentPanes::forgetScale(int scale) {
    for (auto it = sent_.begin(); it != sent_.end();) it = it->first.second == scale ? sent_.erase(it) : std::next(it);
}

} // namespace tarvo::gateway
