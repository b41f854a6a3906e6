/*
 * Collects changed boxes in a plain list backed by a region; either take empties both, so a change
 * is handed out once.
 */
#include "platform/qt/qt_changed_area.h"

#include <algorithm>

namespace tarvo::platform {

void ChangedArea::add(const QRect& box) {
    if (box.isEmpty()) return;
    // The 257th box finds 256 kept, folds them and starts the list again alone.
    if (kept_.size() >= kMostKept) fold();
    kept_.push_back(box);
}

void ChangedArea::fold() {
    std::sort(kept_.begin(), kept_.end(), [](const QRect& a, const QRect& b) {
        return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left();
    });
    for (const QRect& box : kept_) region_ += box;
    kept_.clear();
}

QRegion ChangedArea::take() {
    fold();
    QRegion taken;
    taken.swap(region_);
    return taken;
}

std::vector<QRect> ChangedArea::takeBoxes() {
    // region_ holds something here only after a full list was folded or setWhole ran.
    std::vector<QRect> boxes(region_.begin(), region_.end());
    boxes.insert(boxes.end(), kept_.begin(), kept_.end());
    kept_.clear();
    region_ = QRegion();
    return boxes;
}

void ChangedArea::setWhole(int width, int height) {
    kept_.clear();
    region_ = QRegion(0, 0, width, height);
}

} // namespace tarvo::platform
