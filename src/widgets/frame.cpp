/*
 * Paints a box and, when there is a caption, one line of text in the strip from 17 to 3 pixels
 * above it.
 */
#include "widgets/frame.h"

#include "platform/surface.h"
#include "widgets/panel_palette.h"

namespace tarvo {

// The false passed to Widget keeps the frame from taking the focus, as it does for a fixed bitmap
// button.
Frame::Frame(int x, int y, int width, int height, const char* caption, int captionAlign, int standardFill,
             platform::Colour fillColour)
    : Widget(0, x, y, caption, false), frameWidth_(width), frameHeight_(height), captionAlign_(captionAlign),
      standardFill_(standardFill), fillColour_(fillColour) {
    kind_ = WidgetType::Frame;
}

void Frame::draw(platform::Surface& pane) {
    if (!dirty_) return;
    pane.drawBox({x_, y_, x_ + frameWidth_, y_ + frameHeight_}, PanelPalette::Silver,
                 standardFill_ ? PanelPalette::PanelBlue : fillColour_);
    if (text_) {
        const unsigned align = captionAlign_ == 1 ? platform::TextCentre : platform::TextLeft;
        pane.setFont(platform::kWidgetFont);
        pane.drawText(*text_, {x_, y_ - 17, x_ + frameWidth_, y_ - 3},
                      platform::TextSingleLine | platform::TextVCentre | align, PanelPalette::Silver);
    }
    clearDirty();
}

} // namespace tarvo
