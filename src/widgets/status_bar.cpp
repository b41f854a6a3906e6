/*
 * Holds a left and a right text, marks itself for redraw when either is set, and paints both over
 * a fresh strip of background, so a shorter text leaves no trace of a longer one.
 */
#include "widgets/status_bar.h"

#include "platform/surface.h"
#include "resources/bitmap_ids.h"
#include "widgets/panel_palette.h"

namespace tarvo {

namespace {
std::string cut(const char* s) {
    // A std::string cannot be built from a null pointer, so null becomes an empty text.
    std::string text = s ? s : "";
    if (text.size() > StatusBar::MaxText) text.resize(StatusBar::MaxText);
    return text;
}
} // namespace

StatusBar::StatusBar(int x, int y)
    : Widget(0, x, y, nullptr, false), leftText_("OFF-LINE"), rightText_("OFF-LINE"), defaultLeft_("OFF-LINE"),
      defaultRight_("OFF-LINE") {
    kind_ = WidgetType::StatusBar;
}

void StatusBar::setLeftText(const char* s) {
    leftText_ = cut(s);
    invalidate();
}

void StatusBar::setRightText(const char* s) {
    rightText_ = cut(s);
    invalidate();
}

void StatusBar::reset() {
    leftText_ = defaultLeft_;
    rightText_ = defaultRight_;
    invalidate();
}

void StatusBar::draw(platform::Surface& pane) {
    if (!dirty_) return;
    const platform::Rect strip{0, y_, 320, y_ + 20};
    platform::Surface& work = pane.workSurface();
    // The source offset equals the strip's own position, which keeps the background lined up with
    // the rest of the pane.
    work.drawBitmapPart(res::kMeterBackground, {0, y_, 320, y_ + 20}, 0, y_);
    work.setFont(platform::kWidgetFont);
    work.drawText(leftText_, {7, y_, 320, y_ + 20}, platform::TextSingleLine, PanelPalette::TitleWhite);
    work.drawText(rightText_, {7, y_, 310, y_ + 20}, platform::TextSingleLine | platform::TextRight,
                  PanelPalette::TitleWhite);
    pane.endComposition(strip);
    clearDirty();
}

} // namespace tarvo
