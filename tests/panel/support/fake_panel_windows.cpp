/*
 * Stands in for the panel's windows in tests: block windows are records in a table, and the nested
 * loop plays queued steps in place of user events. The panel has to be set before it can be told
 * of a closed window or have its box closed.
 */
#include "panel/support/fake_panel_windows.h"

#include "panel/panel.h"

namespace tarvo::testing {

int FakePanelWindows::createBlockWindow(std::string_view title, int width, int height) {
    // Ids start at 1, which leaves 0 free to mean that no window is active.
    const int id = nextWindow_++;
    blockWindows[id] = BlockWindowRecord{std::string(title), width, height, false, 0, 0};
    return id;
}

void FakePanelWindows::setBlockWindowTitle(int window, std::string_view title) {
    // at() throws for an id that was never created or is already closed, so such a call fails the
    // test.
    blockWindows.at(window).title = std::string(title);
}

void FakePanelWindows::showBlockWindow(int window) {
    blockWindows.at(window).shown = true;
    active = window;
}

void FakePanelWindows::activateBlockWindow(int window) {
    ++blockWindows.at(window).activations;
    active = window;
}

void FakePanelWindows::closeBlockWindow(int window) {
    // Closes at once, as a window that handles its close request inline.
    blockWindows.erase(window);
    // The record and the active mark are gone before the panel is told, so its handler already
    // sees the window closed.
    if (active == window) {
        active = 0;
    }
    if (panel_) {
        panel_->blockWindows().closed(window);
    }
}

void FakePanelWindows::invalidateBlockWindow(int window) { ++blockWindows.at(window).invalidations; }

void FakePanelWindows::runNestedLoopUntil(const std::function<bool()>& done) {
    ++loopsRun;
    if (onLoopStart) {
        onLoopStart();
    }
    while (!done()) {
        if (loopSteps.empty()) {
            ++loopsLeftUnfinished;
            // Closing the box lets done() become true when the script runs dry.
            if (panel_) {
                panel_->box().close(); // as a close request would
            }
            continue;
        }
        // Taken off the queue before it runs, since a step may queue more steps or start another
        // loop.
        auto step = std::move(loopSteps.front());
        loopSteps.pop_front();
        step();
    }
}

} // namespace tarvo::testing
