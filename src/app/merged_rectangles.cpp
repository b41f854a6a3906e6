#include "app/merged_rectangles.h"

#include <cstdint>

namespace tarvo {

namespace {

// Past this many the pairs are not weighed one by one: all of them become
// the one rectangle around them (a whole page drawn anew, not a frame of
// meters).
constexpr size_t kMostWeighed = 64;

int64_t area(const QRect& r) { return int64_t(r.width()) * r.height(); }

} // namespace

std::vector<QRect> mergedRectangles(std::span<const QRect> boxes, int slackPixels) {
    std::vector<QRect> merged;
    merged.reserve(boxes.size());
    for (const QRect& box : boxes)
        if (!box.isEmpty()) merged.push_back(box);
    if (merged.size() > kMostWeighed) {
        QRect around;
        for (const QRect& box : merged) around |= box;
        return {around};
    }
    // A merge can bring a rectangle close enough to another for the next:
    // weigh the pairs again until none merges.
    for (bool mergedOne = true; mergedOne;) {
        mergedOne = false;
        for (size_t i = 0; i < merged.size(); ++i) {
            for (size_t j = i + 1; j < merged.size();) {
                const QRect both = merged[i] | merged[j];
                const int64_t neither = area(both) - area(merged[i]) - area(merged[j]) + area(merged[i] & merged[j]);
                if (neither <= slackPixels) {
                    merged[i] = both;
                    merged[j] = merged.back();
                    merged.pop_back();
                    mergedOne = true;
                } else {
                    ++j;
                }
            }
        }
    }
    return merged;
}

} // namespace tarvo
