// Painting of the two panes: the meter strip, the page with the base strip,
// and the help line.
#include <algorithm>
#include <cstdio>

#include "panel/panel.h"
#include "panel/surface_font.h"
#include "panel/panel_windows.h"
#include "platform/colour.h"
#include "platform/font.h"
#include "platform/text_format.h"
#include "resources/bitmap_ids.h"
#include "tables/control_ids.h"
#include "widgets/status_bar.h"

namespace tarvo {

namespace {

constexpr platform::Colour kHelpFill = platform::Colour::fromBgr(0x8A452C);
constexpr platform::Colour kHelpText = platform::Colour::fromBgr(0xF0E0E0);
constexpr platform::Colour kErrorText = platform::Colour::fromBgr(0xF0E0E0);
constexpr int kPageAreaHeight = 201;
constexpr int kHelpTop = 206;
constexpr int kHelpHeight = 30;
constexpr int kHelpRight = 317;
// The text keeps this far inside the box on both sides, so that no glyph
// touches or is cut at the box's edge.
constexpr int kHelpTextInset = 2;
// The part of the base strip a help text may use when it needs three lines.
constexpr int kHelpStripTop = 202;
constexpr int kHelpStripBottom = 240;
// While the headphone volume is shown it keeps the strip from x = 190 (it
// restores that part of the background itself), so the help line stops short.
constexpr int kVolumeStripLeft = 190;
constexpr platform::Rect kInputIndicatorBox{9, 11, 9 + 38, 11 + 9};
constexpr platform::Rect kErrorBox{160, 225, 220, 240};

} // namespace

void Panel::invalidateAll() {
    redrawMeterStrip_ = true;
    redrawInputIndicator_ = true;
    redrawBackground_ = true;
    redrawPageArea_ = true;
    for (Page* page : {basePage_.get(), meterPage_.get(), contentPage_.get()}) {
        if (page) {
            page->invalidateAll();
        }
    }
}

void Panel::drawMeterStrip() {
    if (!windows_) {
        return;
    }
    drawMeterStrip(windows_->meterSurface());
    windows_->meterPaneChanged();
}

void Panel::drawPanel() {
    if (!windows_) {
        return;
    }
    drawPanel(windows_->controlSurface());
    windows_->controlPaneChanged();
}

void Panel::drawMeterStrip(platform::Surface& surface) {
    if (redrawMeterStrip_) {
        surface.drawBitmap(res::kMeterBackground, 0, 0);
        redrawMeterStrip_ = false;
    }
    if (redrawInputIndicator_) {
        // The old indicator goes first, so that a change (or none) leaves no trace.
        surface.drawBitmapPart(res::kMeterBackground, kInputIndicatorBox, kInputIndicatorBox.left,
                               kInputIndicatorBox.top);
        if (inputIndicator_ != 0) {
            surface.drawBitmap(inputIndicator_, kInputIndicatorBox.left, kInputIndicatorBox.top);
        }
        redrawInputIndicator_ = false;
    }
    if (security_.level() == 4 && statusLabel_) {
        // The count is written over the status line: a new count has the
        // line repaint first.
        char text[32];
        std::snprintf(text, sizeof text, "Errors: %d", errorCountSource_ ? errorCountSource_() : 0);
        if (lastErrorText_ != text) {
            lastErrorText_ = text;
            statusLabel_->invalidate();
        }
    }
    const bool statusRepaints = statusLabel_ && statusLabel_->isDirty();
    useFont(surface, platform::kMeterFont);
    if (meterPage_) {
        meterPage_->draw(surface);
    }
    if (security_.level() == 4 && statusRepaints) {
        drawErrorCount(surface);
    }
}

void Panel::drawErrorCount(platform::Surface& surface) {
    useFont(surface, platform::kMeterFont);
    surface.drawText(lastErrorText_, kErrorBox, platform::TextSingleLine | platform::TextVCentre, kErrorText);
}

void Panel::drawPanel(platform::Surface& surface) {
    const bool mainMenu = currentPageId_ == page_id::MainMenu;
    if (redrawBackground_) {
        if (!redrawPageArea_) {
            surface.drawBitmap(res::kPanelBackground, 0, 0);
        } else {
            surface.drawBitmapPart(res::kPanelBackground, platform::Rect{0, kPageAreaHeight, 320, 240}, 0,
                                   kPageAreaHeight);
        }
        redrawBackground_ = false;
    }
    if (redrawPageArea_) {
        surface.drawBitmapPart(mainMenu ? res::kPanelBackground : res::kPageBackground,
                               platform::Rect{0, 0, 320, kPageAreaHeight}, 0, 0);
        redrawPageArea_ = false;
    }
    useFont(surface, platform::kWidgetFont);
    if (basePage_) {
        basePage_->draw(surface);
    }
    if (contentPage_) {
        contentPage_->draw(surface);
    }
    drawHelpLine(surface);
}

platform::Rect Panel::helpLineBox() const {
    const int left = mainMenuButtonShown_ ? 29 : 3;
    int right = kHelpRight;
    if (Widget* volume = widget(control_id::Volume); volume && volume->shown() && mainMenuButtonShown_) {
        right = kVolumeStripLeft - 2;
    }
    return platform::Rect{left, kHelpTop, right, kHelpTop + kHelpHeight};
}

std::string Panel::helpLineText() const {
    if (sessionResult_ != 0) {
        return {};
    }
    if (statusText_) {
        return *statusText_;
    }
    if (Widget* focused = focusedWidget()) {
        if (const char* help = focused->helpText()) {
            return help;
        }
    }
    return {};
}

void Panel::drawHelpLine(platform::Surface& surface) {
    const platform::Rect box = helpLineBox();
    platform::Surface& work = surface.workSurface();
    const std::string text = helpLineText();
    platform::Rect lit = box;
    platform::Rect textBox{box.left + kHelpTextInset, box.top, box.right - kHelpTextInset, box.bottom};
    int textTop = box.top;
    if (!text.empty()) {
        work.setFont(platform::kHelpFont);
        const int h = work.measureText(text, platform::TextWordWrap, textBox.width()).height;
        if (h > box.height()) {
            // A text of three lines in the shortened box takes the strip's
            // full height rather than being cut.
            lit.top = std::max(kHelpStripTop, kHelpTop + kHelpHeight / 2 - (h + 1) / 2 - 1);
            lit.bottom = std::min(kHelpStripBottom, lit.top + h + 2);
            textTop = lit.top + 1;
        } else {
            textTop = box.top + (box.height() - h) / 2;
        }
        textBox.bottom = lit.bottom;
    }
    // The strip around the box comes back first, so that a taller box of an
    // earlier text leaves nothing behind.
    const platform::Rect strip{box.left, kHelpStripTop, box.right, kHelpStripBottom};
    work.drawBitmapPart(res::kPanelBackground, strip, strip.left, strip.top);
    work.fillRect(lit, kHelpFill);
    if (!text.empty()) {
        work.setClip(lit);
        work.drawText(text, platform::Rect{textBox.left, textTop, textBox.right, lit.bottom}, platform::TextWordWrap,
                      kHelpText);
        work.clearClip();
        work.setFont(platform::kWidgetFont);
    }
    surface.copyFrom(work, strip, strip.left, strip.top);
}

} // namespace tarvo
