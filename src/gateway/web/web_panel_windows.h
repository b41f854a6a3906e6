#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "gateway/web/scaled_pane_surface.h"
#include "panel/pane_input.h"
#include "panel/panel_windows.h"

namespace tarvo {
class Panel;
}

namespace tarvo::gateway {

// Which picture of the panel a frame or an input is about.
struct PaneRef {
    PaneId pane = PaneId::Controls; // Meters, Controls or Block
    int block = 0;                  // the block window, for PaneId::Block
    bool operator<(const PaneRef& o) const { return pane != o.pane ? pane < o.pane : block < o.block; }
    bool operator==(const PaneRef& o) const { return pane == o.pane && block == o.block; }
};

// The panel's windows for browsers, on the unit's thread: the meters pane,
// the controls pane and the block windows, each a ScaledPaneSurface kept at
// the scales the viewers watch. It tells a listener what changed; the
// panel stream turns that into frames.
class WebPanelWindows final : public PanelWindows {
public:
    struct Listener {
        std::function<void(const PaneRef&)> changed;
        std::function<void(int block, const std::string& title)> blockShown;
        std::function<void(int block)> blockClosed;
    };

    explicit WebPanelWindows(Panel& panel);
    ~WebPanelWindows() override;

    void setListener(Listener listener) { listener_ = std::move(listener); }
    // Runs the unit thread's loop for a panel message box; the default runs
    // the thread's event loop. The owner may hold its link events meanwhile.
    void setNestedLoop(std::function<void(const std::function<bool()>&)> loop) { nestedLoop_ = std::move(loop); }

    // The scales kept on every pane from now on; the whole panel is drawn again.
    void addScale(int scale);
    void removeScale(int scale);
    // A pane's surface (null for a block window that is not open).
    ScaledPaneSurface* surface(const PaneRef& pane);
    // The open (shown) block windows with their titles.
    std::map<int, std::string> shownBlocks() const;
    // Paints the block windows that asked for it.
    void paintPendingBlocks();

    platform::Surface& meterSurface() override { return meter_; }
    platform::Surface& controlSurface() override { return control_; }
    void meterPaneChanged() override;
    void controlPaneChanged() override;
    int createBlockWindow(std::string_view title, int width, int height) override;
    void setBlockWindowTitle(int window, std::string_view title) override;
    void showBlockWindow(int window) override;
    void activateBlockWindow(int window) override;
    void closeBlockWindow(int window) override;
    void invalidateBlockWindow(int window) override;
    void runNestedLoopUntil(const std::function<bool()>& done) override;

private:
    struct Block {
        std::string title;
        std::unique_ptr<ScaledPaneSurface> surface;
        bool shown = false;
        bool erase = true;
        bool dirty = true;
    };
    void paintBlock(int id, Block& block);
    void changed(const PaneRef& pane);

    Panel& panel_;
    ScaledPaneSurface meter_;
    ScaledPaneSurface control_;
    std::map<int, Block> blocks_;
    int nextBlock_ = 1;
    Listener listener_;
    std::function<void(const std::function<bool()>&)> nestedLoop_;
};

} // namespace tarvo::gateway
