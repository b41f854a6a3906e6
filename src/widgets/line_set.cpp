/*
 * Keeps its own list of points and draws them in pairs as separate lines. Both constructors fill
 * the same vector, and draw walks it two points at a time.
 */
#include "widgets/line_set.h"

#include "platform/surface.h"

namespace tarvo {

LineSet::LineSet(std::span<const platform::Point> points, int penWidth, platform::Colour lineColour)
    : Widget(0, 0, 0, nullptr, false), points_(points.begin(), points.end()), penWidth_(penWidth),
      lineColour_(lineColour) {
    kind_ = WidgetType::LineSet;
}

LineSet::LineSet(const LinePoint* points, int pointCount, int penWidth, platform::Colour lineColour)
    : Widget(0, 0, 0, nullptr, false), penWidth_(penWidth), lineColour_(lineColour) {
    kind_ = WidgetType::LineSet;
    // A null list or a count of zero or less leaves the set empty.
    for (int i = 0; points && i < pointCount; ++i) points_.push_back({points[i].x, points[i].y});
}

void LineSet::draw(platform::Surface& pane) {
    if (!dirty_) return;
    for (std::size_t i = 0; i + 1 < points_.size(); i += 2)
        pane.drawLine(points_[i], points_[i + 1], lineColour_, penWidth_);
    clearDirty();
}

} // namespace tarvo
