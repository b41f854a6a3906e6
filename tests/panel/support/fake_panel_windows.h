#pragma once
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "panel/panel_windows.h"

namespace tarvo {
class Panel;
}

namespace tarvo::testing {

// The panel's windows for tests: two pane surfaces of the caller's, block
// windows kept in a table, and a nested loop that plays a script of steps
// (each one an event the user causes) until the panel says the loop is done.
class FakePanelWindows final : public PanelWindows {
public:
    struct BlockWindowRecord {
        std::string title;
        int width = 0;
        int height = 0;
        bool shown = false;
        int activations = 0;
        int invalidations = 0;
    };

    FakePanelWindows(platform::Surface& meter, platform::Surface& control) : meter_(meter), control_(control) {}

    void setPanel(Panel* panel) { panel_ = panel; }

    platform::Surface& meterSurface() override { return meter_; }
    platform::Surface& controlSurface() override { return control_; }
    void meterPaneChanged() override { ++meterPaneChanges; }
    void controlPaneChanged() override { ++controlPaneChanges; }

    int createBlockWindow(std::string_view title, int width, int height) override;
    void setBlockWindowTitle(int window, std::string_view title) override;
    void showBlockWindow(int window) override;
    void activateBlockWindow(int window) override;
    void closeBlockWindow(int window) override;
    void invalidateBlockWindow(int window) override;

    void runNestedLoopUntil(const std::function<bool()>& done) override;

    // Steps the nested loop plays, in order; a loop that runs out of steps
    // before it is done ends the test's wait (and records it).
    std::deque<std::function<void()>> loopSteps;
    int loopsRun = 0;
    int loopsLeftUnfinished = 0;
    // Snapshot of what the loop saw when it started.
    std::function<void()> onLoopStart;

    std::map<int, BlockWindowRecord> blockWindows;
    int active = 0;
    int meterPaneChanges = 0;
    int controlPaneChanges = 0;

private:
    platform::Surface& meter_;
    platform::Surface& control_;
    Panel* panel_ = nullptr;
    int nextWindow_ = 1;
};

} // namespace tarvo::testing
