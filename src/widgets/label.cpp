/*
 * Draws a fixed text into a box that starts at the widget position. The short constructor hands
 * its defaults to the full one, so both set the same fields. draw paints only when marked dirty.
 */
#include "widgets/label.h"

#include "platform/surface.h"
#include "widgets/panel_palette.h"

namespace tarvo {

Label::Label(const char* caption, int x, int y) : Label(caption, x, y, platform::TextSingleLine, 700, 300) {}

Label::Label(const char* caption, int x, int y, unsigned textFormat, int boxWidth, int boxHeight)
    : Widget(0, x, y, caption, false), textFormat_(textFormat), boxWidth_(boxWidth), boxHeight_(boxHeight) {
    kind_ = WidgetType::Label;
}

void Label::draw(platform::Surface& pane) {
    if (!dirty_) return;
    if (text_) {
        pane.setFont(platform::kWidgetFont);
        pane.drawText(*text_, {x_, y_, x_ + boxWidth_, y_ + boxHeight_}, textFormat_, PanelPalette::Silver);
    }
    // Also reached without a caption, so an empty label does not stay marked.
    clearDirty();
}

} // namespace tarvo
