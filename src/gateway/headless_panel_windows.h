#pragma once
#include <QCoreApplication>
#include <functional>

#include "panel/panel_windows.h"
#include "platform/qt/qt_surface.h"

namespace tarvo::gateway {

// The panel's windows in the gateway: the two panes as off-screen images
// (no display), no processing-block windows. Whoever streams the panel reads
// the surfaces after the change callbacks, on the unit's thread.
class HeadlessPanelWindows final : public PanelWindows {
public:
    platform::QtSurface& meters() { return meterSurface_; }
    platform::QtSurface& controls() { return controlSurface_; }
    // Called on the unit's thread when a pane was drawn again.
    void setChangeCallbacks(std::function<void()> meterChanged, std::function<void()> controlChanged) {
        meterChanged_ = std::move(meterChanged);
        controlChanged_ = std::move(controlChanged);
    }

    platform::Surface& meterSurface() override { return meterSurface_; }
    platform::Surface& controlSurface() override { return controlSurface_; }
    void meterPaneChanged() override {
        if (meterChanged_) meterChanged_();
    }
    void controlPaneChanged() override {
        if (controlChanged_) controlChanged_();
    }
    int createBlockWindow(std::string_view, int, int) override { return 0; }
    void setBlockWindowTitle(int, std::string_view) override {}
    void showBlockWindow(int) override {}
    void activateBlockWindow(int) override {}
    void closeBlockWindow(int) override {}
    void invalidateBlockWindow(int) override {}
    void runNestedLoopUntil(const std::function<bool()>& done) override {
        while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

private:
    platform::QtSurface meterSurface_;
    platform::QtSurface controlSurface_;
    std::function<void()> meterChanged_;
    std::function<void()> controlChanged_;
};

} // namespace tarvo::gateway
