#pragma once
#include "widgets/widget.h"

namespace tarvo {

// The heading of a page: for a top-level page (style 0) a PaleCyan title
// in a gap of a horizontal rule at y = 10; otherwise a PanelBlue bar 24
// pixels high with the title in TitleWhite.
class PageTitle : public Widget {
public:
    // A table title: at (x, 0), as wide as the pane.
    PageTitle(const char* caption, int x, int titleStyle);
    PageTitle(const char* caption, int x, int y, int titleStyle, int rightEdge);

    void draw(platform::Surface& pane) override;

    int titleStyle() const { return titleStyle_; }

private:
    int titleStyle_;
    int rightEdge_;
};

} // namespace tarvo
