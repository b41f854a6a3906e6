/*
 * Keeps the table that ties a page id to a window and the page drawn in it, and drives each entry
 * from opening to closing. Opening builds the page, creates a hidden window, records both in a
 * free slot and only then shows the window, since painting finds the page through that slot.
 * Closing is a request to PanelWindows; the slot is freed when closed() is called back. A page id
 * of 0 marks a slot as free, so the lookups test it before they trust the other fields.
 */
#include "panel/panel_block_windows.h"

#include <utility>

#include "panel/page.h"
#include "panel/panel.h"
#include "panel/panel_windows.h"
#include "panel/surface_font.h"
#include "platform/font.h"
#include "resources/bitmap_ids.h"
#include "tables/control_ids.h"
#include "tables/widget_type.h"

namespace tarvo {

namespace {

constexpr int kWindowWidth = 326;
constexpr int kWindowHeight = 225;
constexpr const char* kDefaultTitle = "Tarvo";

} // namespace

PanelBlockWindows::~PanelBlockWindows() { releasePages(); }

// Drops the pages but keeps the ids: a window still registered then paints its background alone,
// and refresh skips it.
void PanelBlockWindows::releasePages() {
    for (Slot& slot : slots_) {
        slot.page.reset();
    }
}

PanelBlockWindows::Slot* PanelBlockWindows::freeSlot() {
    for (Slot& candidate : slots_) {
        if (candidate.pageId == 0) {
            return &candidate;
        }
    }
    return nullptr;
}

void PanelBlockWindows::open(int pageId) {
    PanelWindows* windows = panel_.windows();
    // One window per registered page: a second request for the same id brings the existing window
    // forward and builds nothing.
    if (int window = windowFor(pageId)) {
        if (windows) {
            windows->activateBlockWindow(window);
        }
        return;
    }
    auto page = panel_.makePage(pageId);
    if (!page->focusControl(control_id::ReturnButton)) {
        page->focusFirst();
    }
    page->refreshValues();
    page->invalidateAll();
    // Created before a slot is taken, so a failure has no table entry to undo.
    const int window = windows ? windows->createBlockWindow(kDefaultTitle, kWindowWidth, kWindowHeight) : 0;
    if (window == 0) {
        return; // no window: the page goes with this call
    }
    Slot* slot = freeSlot();
    // The page may move into the slot below, which empties the local pointer; the title is read
    // through this one.
    Page* raw = page.get();
    if (slot) {
        slot->pageId = pageId;
        slot->window = window;
        slot->page = std::move(page);
    }
    anyOpen_ = true;
    if (Widget* first = raw->widgetAt(0); first && first->kind() == WidgetType::PageTitle && first->text()) {
        windows->setBlockWindowTitle(window, first->text());
    }
    if (!slot) {
        // All 30 slots in use: the window shows its background only.
        panel_.retirePage(std::move(page));
    }
    windows->showBlockWindow(window);
}

bool PanelBlockWindows::closeWindowOf(const Page* page) {
    for (const Slot& slot : slots_) {
        if (slot.pageId != 0 && slot.page && slot.page.get() == page) {
            // The window may be gone, and closed() may have emptied this slot, before the call
            // returns, so nothing touches the slot afterwards.
            if (PanelWindows* windows = panel_.windows()) {
                windows->closeBlockWindow(slot.window);
            }
            return true;
        }
    }
    return false;
}

int PanelBlockWindows::windowFor(int pageId) const {
    for (const Slot& slot : slots_) {
        if (slot.pageId != 0 && slot.pageId == pageId) {
            return slot.window;
        }
    }
    return 0;
}

Page* PanelBlockWindows::pageOf(int window) const {
    for (const Slot& slot : slots_) {
        if (slot.pageId != 0 && slot.window == window) {
            return slot.page.get();
        }
    }
    return nullptr;
}

void PanelBlockWindows::closed(int window) {
    for (Slot& slot : slots_) {
        if (slot.pageId != 0 && slot.window == window) {
            slot.pageId = 0;
            slot.window = 0;
            // The page is handed to the panel rather than destroyed here, after the slot's ids are
            // cleared, so lookups no longer find it.
            panel_.retirePage(std::move(slot.page));
        }
    }
    // Clear the flag only once no other block window is left open.
    bool anyLeft = false;
    for (const Slot& slot : slots_) {
        anyLeft = anyLeft || slot.pageId != 0;
    }
    if (!anyLeft) {
        anyOpen_ = false;
    }
}

// Without withValues the windows are only asked to repaint, with the values their pages already
// hold.
void PanelBlockWindows::refresh(bool withValues) {
    PanelWindows* windows = panel_.windows();
    for (Slot& slot : slots_) {
        if (slot.pageId == 0 || !slot.page) {
            continue;
        }
        if (withValues) {
            slot.page->refreshValues();
        }
        if (windows) {
            windows->invalidateBlockWindow(slot.window);
        }
    }
}

void PanelBlockWindows::paint(int window, platform::Surface& surface, bool erase) {
    Page* page = pageOf(window);
    if (erase) {
        // The page background is the pane's 320 x 240; the window is 326 x 225:
        // its last columns repeat the background's right edge.
        surface.drawBitmap(res::kPageBackground, 0, 0);
        const platform::Size size = surface.size();
        // At a width of 326 this runs once: columns 314 to 319 are copied to 320 to 325.
        for (int x = 320; x < size.width; x += 6) {
            surface.drawBitmapPart(res::kPageBackground, platform::Rect{314, 0, 320, size.height}, x, 0);
        }
        if (page) {
            // The background has just covered the widgets, so all of them must draw again.
            page->invalidateAll();
        }
    }
    if (page) {
        useFont(surface, platform::kWidgetFont);
        page->draw(surface);
    }
}

} // namespace tarvo
