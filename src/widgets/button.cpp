/*
 * Draws a push button in one of three styles and runs its stored action when activated. The style
 * picks the meaning of two constructor arguments and then the branch that draw() takes: drawFace()
 * paints the face from lines, otherwise currentBitmap() picks an image. Both branches leave a
 * caption box for the shared text step, and state_ and enabled_ decide the colours and the bitmap.
 */
#include "widgets/button.h"

#include "platform/surface.h"
#include "resources/bitmap_ids.h"
#include "widgets/panel_palette.h"

namespace tarvo {

namespace {
constexpr platform::Colour kBevelShade{160, 140, 38};
} // namespace

Button::Button(int controlId, const char* caption, int x, int y, int arg1, int arg2, ButtonAction action, int style)
    : Widget(controlId, x, y, caption, style != FixedBitmap), buttonStyle_(style), action_(std::move(action)) {
    kind_ = WidgetType::Button;
    if (style == Drawn) {
        width_ = arg1;
        height_ = arg2;
    } else {
        normalBitmap_ = arg1;
        activeBitmap_ = arg2;
    }
}

int Button::currentBitmap() const {
    // The fixed style is tested first, so such a button keeps its normal bitmap even when disabled
    // or engaged.
    if (buttonStyle_ == FixedBitmap) return normalBitmap_;
    // The normal bitmap tells the sizes apart: the medium one has its own disabled image, and
    // whatever else is set gets the wide one.
    if (!enabled_)
        return normalBitmap_ == res::kButtonMediumNormal ? res::kButtonMediumDisabled : res::kButtonWideDisabled;
    return state_ != WidgetState::Normal ? activeBitmap_ : normalBitmap_;
}

void Button::drawFace(platform::Surface& pane) {
    const int x = x_, y = y_, w = width_, h = height_;
    const bool lit = state_ != WidgetState::Normal;
    pane.drawBox({x + 2, y + 2, x + w + 1, y + h + 1}, platform::kBlack,
                 lit ? PanelPalette::PaleCyan : PanelPalette::Silver, 2);
    if (lit) {
        const platform::Point shade[] = {{x + 3, y + h - 1}, {x + w - 1, y + h - 1}, {x + w - 1, y + 2}};
        const platform::Point light[] = {{x + 2, y + h}, {x + w, y + h}, {x + w, y + 1}};
        pane.drawPolyline(shade, kBevelShade, 1);
        pane.drawPolyline(light, platform::kWhite, 1);
    } else {
        const platform::Point outer[] = {{x + 1, y + h - 1}, {x + 1, y + 1}, {x + w, y + 1}};
        const platform::Point inner[] = {{x + 2, y + h - 2}, {x + 2, y + 2}, {x + w - 1, y + 2}};
        pane.drawPolyline(outer, kBevelShade, 1);
        pane.drawPolyline(inner, kBevelShade, 1);
    }
}

void Button::draw(platform::Surface& pane) {
    // A hidden button keeps its mark and draws as soon as it is shown.
    if (!dirty_ || !shown_) return;
    platform::Rect captionBox;
    if (buttonStyle_ == Drawn) {
        drawFace(pane);
        captionBox = {x_ + 2, y_ + 3, x_ + width_, y_ + height_};
    } else {
        const int id = currentBitmap();
        pane.drawBitmap(id, x_, y_);
        // The size comes from the bitmap just drawn, so width_ and height_ are refreshed at each
        // draw. The caption box needs them, and EditField::click() finds its OK and cancel buttons
        // by this width.
        const platform::Size size = pane.bitmapSize(id);
        width_ = size.width;
        height_ = size.height;
        captionBox = {x_, y_ + 1, x_ + width_, y_ + height_};
    }
    if (text_) {
        platform::Colour colour = PanelPalette::Amber;
        // Disabled outranks focus and engagement, so a disabled caption is grey in each state.
        if (!enabled_)
            colour = PanelPalette::LightGrey;
        else if (state_ != WidgetState::Normal)
            colour = PanelPalette::DarkRed;
        pane.setFont(platform::kWidgetFont);
        pane.drawText(*text_, captionBox, platform::TextCentre | platform::TextWordWrap, colour);
    }
    clearDirty();
}

int Button::activate() {
    const int result = toggleEngaged();
    // The action may close the page that holds this button: copy what is
    // needed first and touch nothing of this object afterwards.
    if (action_) {
        const ButtonAction action = action_;
        action(controlId_);
    }
    return result;
}

} // namespace tarvo
