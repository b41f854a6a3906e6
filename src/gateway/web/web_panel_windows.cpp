/*
 * Keeps the surfaces a panel draws on for browsers, two fixed panes and a map of block windows,
 * and tells a listener what changed, opened or closed. Invalidating a block window only marks it
 * and reports the change; the painting waits for the next pass over pending blocks. Showing a
 * window or adding a scale paints at once. A window has its number from its creation, but its
 * surface is handed out only while it is shown.
 */
#include "gateway/web/web_panel_windows.h"

#include <QCoreApplication>
#include <QEventLoop>

#include "gateway/web/web_input.h"
#include "panel/panel.h"

namespace tarvo::gateway {

WebPanelWindows::WebPanelWindows(Panel& panel)
    : panel_(panel), meter_(pane_size::PaneWidth, pane_size::PaneHeight),
      control_(pane_size::PaneWidth, pane_size::PaneHeight) {}

WebPanelWindows::~WebPanelWindows() = default;

void WebPanelWindows::addScale(int scale) {
    // Both panes and the block windows are given the same scales, so the meter pane answers for
    // all of them.
    if (meter_.hasScale(scale)) return;
    meter_.addScale(scale);
    control_.addScale(scale);
    for (auto& [id, block] : blocks_) {
        block.surface->addScale(scale);
        // The new scale has nothing of the block drawn yet, so the next paint is asked to erase as
        // well. A hidden block keeps both marks until it is shown.
        block.erase = true;
        block.dirty = true;
    }
    panel_.invalidateAll();
    panel_.drawMeterStrip();
    panel_.drawPanel();
    paintPendingBlocks();
}

void WebPanelWindows::removeScale(int scale) {
    meter_.removeScale(scale);
    control_.removeScale(scale);
    for (auto& [id, block] : blocks_) block.surface->removeScale(scale);
}

ScaledPaneSurface* WebPanelWindows::surface(const PaneRef& pane) {
    switch (pane.pane) {
    case PaneId::Meters: return &meter_;
    case PaneId::Controls: return &control_;
    case PaneId::Block: {
        auto it = blocks_.find(pane.block);
        return it == blocks_.end() || !it->second.shown ? nullptr : it->second.surface.get();
    }
    case PaneId::Main: return nullptr;
    }
    return nullptr;
}

std::map<int, std::string> WebPanelWindows::shownBlocks() const {
    std::map<int, std::string> out;
    for (const auto& [id, block] : blocks_)
        if (block.shown) out.emplace(id, block.title);
    return out;
}

void WebPanelWindows::changed(const PaneRef& pane) {
    if (listener_.changed) listener_.changed(pane);
}

void WebPanelWindows::meterPaneChanged() { changed({PaneId::Meters, 0}); }
void WebPanelWindows::controlPaneChanged() { changed({PaneId::Controls, 0}); }

int WebPanelWindows::createBlockWindow(std::string_view title, int, int) {
    const int id = nextBlock_++;
    Block& block = blocks_[id];
    block.title = std::string(title);
    block.surface = std::make_unique<ScaledPaneSurface>(pane_size::BlockWidth, pane_size::BlockHeight);
    // A window opened while browsers watch must start with their scales, as addScale returns early
    // for a scale already kept.
    for (int scale : meter_.scales()) block.surface->addScale(scale);
    return id;
}

void WebPanelWindows::setBlockWindowTitle(int window, std::string_view title) {
    auto it = blocks_.find(window);
    if (it == blocks_.end()) return;
    it->second.title = std::string(title);
    // A new title is announced through blockShown too, so the listener can get that call more than
    // once for one window.
    if (it->second.shown && listener_.blockShown) listener_.blockShown(window, it->second.title);
}

void WebPanelWindows::showBlockWindow(int window) {
    auto it = blocks_.find(window);
    if (it == blocks_.end()) return;
    // Read before the flag is set: showing a window again repaints it but does not announce it
    // twice.
    const bool wasShown = it->second.shown;
    it->second.shown = true;
    it->second.dirty = true;
    // Announced before the paint, so the listener knows the window when its first change is
    // reported.
    if (!wasShown && listener_.blockShown) listener_.blockShown(window, it->second.title);
    paintBlock(window, it->second);
}

void WebPanelWindows::activateBlockWindow(int) {}

void WebPanelWindows::closeBlockWindow(int window) {
    auto it = blocks_.find(window);
    if (it == blocks_.end()) return;
    // The surface stays until the panel has let go of the page.
    Block gone = std::move(it->second);
    // Taken out of the map before the panel is told, so a call for this window made from within
    // closed() finds nothing and returns.
    blocks_.erase(it);
    panel_.blockWindows().closed(window);
    // A window that was never shown was never announced, so its closing is not reported either.
    if (gone.shown && listener_.blockClosed) listener_.blockClosed(window);
}

void WebPanelWindows::invalidateBlockWindow(int window) {
    auto it = blocks_.find(window);
    if (it == blocks_.end() || !it->second.shown) return;
    it->second.dirty = true;
    changed({PaneId::Block, window});
}

void WebPanelWindows::paintPendingBlocks() {
    for (auto& [id, block] : blocks_)
        if (block.shown && block.dirty) paintBlock(id, block);
}

void WebPanelWindows::paintBlock(int id, Block& block) {
    if (!block.shown) return;
    panel_.blockWindows().paint(id, *block.surface, block.erase);
    block.erase = false;
    block.dirty = false;
    changed({PaneId::Block, id});
}

void WebPanelWindows::runNestedLoopUntil(const std::function<bool()>& done) {
    // A loop function that has been set replaces Qt's loop. The loop below sleeps until an event
    // comes, so whatever makes done() true must also wake this thread.
    if (nestedLoop_) {
        nestedLoop_(done);
        return;
    }
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace tarvo::gateway
