#pragma once
#include <QRect>
#include <QRegion>
#include <vector>

namespace tarvo::platform {

// The pane pixels drawn since they were last taken. Rectangles are kept as
// they come and made into a region only when it is asked for, top to
// bottom and left to right, so that most of them extend the region's last
// band instead of merging into the middle of it.
class ChangedArea {
public:
    void add(const QRect& box);
    // The region of everything added since the last take; empties the area.
    QRegion take();
    // The same pixels as take, as the rectangles added (they may overlap),
    // without the work of making a region of them; empties the area.
    std::vector<QRect> takeBoxes();
    // Everything from (0, 0) to size is changed.
    void setWhole(int width, int height);

private:
    // Folds the rectangles kept so far into region_.
    void fold();

    // More than this many and they are folded at once, so memory stays small.
    static constexpr size_t kMostKept = 256;
    std::vector<QRect> kept_;
    QRegion region_;
};

} // namespace tarvo::platform
