#pragma once
#include "platform/colour.h"
#include "widgets/widget.h"

namespace tarvo {

// A filled rectangle with a Silver outline that groups controls, with an
// optional caption above it.
class Frame : public Widget {
public:
    // captionAlign: 1 centred, 0 left. A frame with standardFill 0 is
    // filled with fillColour instead of PanelBlue.
    Frame(int x, int y, int width, int height, const char* caption, int captionAlign, int standardFill = 1,
          platform::Colour fillColour = {});

    void draw(platform::Surface& pane) override;

private:
    int frameWidth_;
    int frameHeight_;
    int captionAlign_;
    int standardFill_;
    platform::Colour fillColour_;
};

} // namespace tarvo
