#pragma once
#include <QRect>
#include <span>
#include <vector>

namespace tarvo {

// Covers boxes with fewer, larger rectangles: two are replaced by the one
// around both when that one holds at most slackPixels pixels that neither
// held. Every pixel of every box stays covered. Each rectangle a window
// repaints has a fixed cost in the paint and in the frame sent to the
// display, so a few extra pixels are cheaper than one more rectangle.
std::vector<QRect> mergedRectangles(std::span<const QRect> boxes, int slackPixels);

} // namespace tarvo
