/*
 * Keeps a tick flag and draws it together with its box and caption. activate() is the one path
 * that also tells the host; setTicked() and showValue() only change the picture, so a value coming
 * in is not sent out again from here.
 */
#include "widgets/check_box.h"

#include "platform/surface.h"
#include "widgets/panel_palette.h"
#include "widgets/widget_host.h"

namespace tarvo {

CheckBox::CheckBox(int controlId, int x, int y, int width, const char* caption, int boxed)
    : Widget(controlId, x, y, caption, true), boxed_(boxed) {
    kind_ = WidgetType::CheckBox;
    width_ = width;
    height_ = 18;
}

void CheckBox::setTicked(int ticked) {
    ticked_ = ticked;
    invalidate();
}

void CheckBox::draw(platform::Surface& pane) {
    if (!dirty_) return;
    const bool lit = state_ != WidgetState::Normal;
    platform::Colour c = lit ? PanelPalette::Amber : PanelPalette::Silver;
    platform::Colour captionColour = lit ? PanelPalette::PaleCyan : PanelPalette::Silver;
    // Placed last so that grey replaces both colours, whatever the state.
    if (!enabled_) c = captionColour = PanelPalette::Grey;

    if (boxed_) pane.drawBox({x_, y_, x_ + width_, y_ + 20}, c, PanelPalette::PanelBlue);
    pane.drawBox({x_ + 5, y_ + 5, x_ + 14, y_ + 14}, c, std::nullopt);
    if (ticked_) pane.drawBox({x_ + 8, y_ + 8, x_ + 11, y_ + 11}, c, c);
    if (text_) {
        pane.setFont(platform::kWidgetFont);
        pane.drawText(*text_, {x_ + 18, y_, x_ + width_ + 5, y_ + 18}, platform::TextSingleLine | platform::TextVCentre,
                      captionColour);
    }
    height_ = 18;
    clearDirty();
}

int CheckBox::activate() {
    ticked_ = ticked_ ? 0 : 1;
    // The flipped value goes out with the control's id; without a host the box still flips on
    // screen.
    if (WidgetHost* panel = host()) panel->setValue(controlId_, ticked_);
    invalidate();
    return 1;
}

void CheckBox::showValue(int position) {
    ticked_ = position != 0 ? 1 : 0;
    invalidate();
}

} // namespace tarvo
