#pragma once
#include <array>
#include <memory>

#include "platform/surface.h"

namespace tarvo {

class Page;
class Panel;

// The processing-block windows: up to 30 pages shown each in a window of
// its own beside the panel, opened by the block buttons of the processing
// page. The windows themselves belong to the panel's PanelWindows; this
// keeps which page each one shows.
class PanelBlockWindows {
public:
    static constexpr int kSlots = 30;

    explicit PanelBlockWindows(Panel& panel) : panel_(panel) {}
    ~PanelBlockWindows();

    PanelBlockWindows(const PanelBlockWindows&) = delete;
    PanelBlockWindows& operator=(const PanelBlockWindows&) = delete;

    // Opens the page in a new window, or activates the window that shows it.
    void open(int pageId);
    // Asks the window whose page this is to close; false when it is none of them.
    bool closeWindowOf(const Page* page);
    // Called by the windows once a block window is gone: frees its slot and its page.
    void closed(int window);

    // A window's contents: with erase, its background first.
    void paint(int window, platform::Surface& surface, bool erase);
    // Refreshes the values of every open window's page (when asked) and has
    // each window repainted.
    void refresh(bool withValues);

    // The page of a registered window, or null.
    Page* pageOf(int window) const;
    // The window that shows a page, 0 when none does.
    int windowFor(int pageId) const;
    // A block window was opened and not every one has closed since.
    bool anyOpen() const { return anyOpen_; }

    // Destroys every window's page now (the panel goes before its link and tables).
    void releasePages();

private:
    struct Slot {
        int pageId = 0; // 0: a free slot
        int window = 0;
        std::unique_ptr<Page> page;
    };

    Slot* freeSlot();

    Panel& panel_;
    std::array<Slot, kSlots> slots_;
    bool anyOpen_ = true;
};

} // namespace tarvo
