#include "gateway/web/rect_merge.h"

namespace tarvo::gateway {

namespace {

qint64 area(const QRect& r) { return static_cast<qint64>(r.width()) * r.height(); }

} // namespace

std::vector<QRect> mergeNearby(const QRegion& region, int slack) {
    // Each box with the pixels it really covers.
    struct Box {
        QRect rect;
        qint64 covered;
    };
    std::vector<Box> boxes;
    for (const QRect& r : region) boxes.push_back({r, area(r)});
    // Passes over all pairs; a box that grew is tried again against the
    // rest at once, and passes go on while some pair was joined.
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < boxes.size(); ++i) {
            for (size_t j = i + 1; j < boxes.size();) {
                const QRect joint = boxes[i].rect.united(boxes[j].rect);
                const qint64 covered = boxes[i].covered + boxes[j].covered;
                if (area(joint) - covered > slack) {
                    ++j;
                    continue;
                }
                boxes[i] = {joint, covered};
                boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
                j = i + 1;
            }
        }
    }
    std::vector<QRect> out;
    out.reserve(boxes.size());
    for (const Box& b : boxes) out.push_back(b.rect);
    return out;
}

} // namespace tarvo::gateway
