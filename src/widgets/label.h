#pragma once
#include "platform/text_format.h"
#include "widgets/widget.h"

namespace tarvo {

// A text on a page, drawn in Silver in its box with its alignment.
class Label : public Widget {
public:
    // A table label: one line in a 700 x 300 box from its position.
    Label(const char* caption, int x, int y);
    Label(const char* caption, int x, int y, unsigned textFormat, int boxWidth, int boxHeight);

    void draw(platform::Surface& pane) override;

    unsigned textFormat() const { return textFormat_; }

private:
    unsigned textFormat_;
    int boxWidth_;
    int boxHeight_;
};

} // namespace tarvo
