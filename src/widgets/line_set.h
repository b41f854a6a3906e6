#pragma once
#include <span>
#include <vector>

#include "tables/control_record.h"
#include "platform/colour.h"
#include "platform/rect.h"
#include "widgets/widget.h"

namespace tarvo {

// Separate straight segments, from point 2i to point 2i + 1; an odd last
// point is ignored.
class LineSet : public Widget {
public:
    LineSet(std::span<const platform::Point> points, int penWidth, platform::Colour lineColour);
    // From a control table record: its point list and count.
    LineSet(const LinePoint* points, int pointCount, int penWidth, platform::Colour lineColour);

    void draw(platform::Surface& pane) override;

    int pointCount() const { return static_cast<int>(points_.size()); }

private:
    // Copied, so that a caller's temporary list cannot dangle.
    std::vector<platform::Point> points_;
    int penWidth_;
    platform::Colour lineColour_;
};

} // namespace tarvo
