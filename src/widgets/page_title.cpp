/*
 * Draws a page heading in one of two forms chosen by titleStyle_: a title set into a horizontal
 * rule, or a filled bar with centred text. The short constructor passes y 0 and right edge 320 to
 * the full one.
 */
#include "widgets/page_title.h"

#include "platform/surface.h"
#include "widgets/panel_palette.h"

namespace tarvo {

PageTitle::PageTitle(const char* caption, int x, int titleStyle) : PageTitle(caption, x, 0, titleStyle, 320) {}

PageTitle::PageTitle(const char* caption, int x, int y, int titleStyle, int rightEdge)
    : Widget(0, x, y, caption, false), titleStyle_(titleStyle), rightEdge_(rightEdge) {
    kind_ = WidgetType::PageTitle;
}

void PageTitle::draw(platform::Surface& pane) {
    if (!dirty_) return;
    // A missing caption becomes an empty string, so the rule or bar is still drawn.
    const char* title = text_ ? text_->c_str() : "";
    pane.setFont(platform::kWidgetFont);
    if (titleStyle_ == 0) {
        constexpr int kRuleY = 10;
        const platform::Size size = pane.measureText(title, platform::TextSingleLine, 0);
        const int w = size.width, h = size.height;
        // Centres the title between x_ and rightEdge_. With 0, 320 and a 100 pixel title, left is
        // 110, and the rule runs from 15 to 95 and from 225 to 305.
        const int left = x_ + (rightEdge_ - x_ - w) / 2;
        const int top = kRuleY - h / 2;
        pane.drawText(title, {left, top, left + w, top + h}, platform::TextSingleLine | platform::TextCentre,
                      PanelPalette::PaleCyan);
        pane.drawLine({x_ + 15, kRuleY}, {left - 15, kRuleY}, PanelPalette::PaleCyan, 2);
        pane.drawLine({left + w + 15, kRuleY}, {rightEdge_ - 15, kRuleY}, PanelPalette::PaleCyan, 2);
    } else {
        const platform::Rect bar{x_, y_, x_ + rightEdge_, y_ + 24};
        // The fill comes first, since it would cover the title.
        pane.fillRect(bar, PanelPalette::PanelBlue);
        pane.drawText(title, bar, platform::TextSingleLine | platform::TextCentre | platform::TextVCentre,
                      PanelPalette::TitleWhite);
    }
    clearDirty();
}

} // namespace tarvo
