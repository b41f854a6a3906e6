#pragma once
#include <functional>
#include <string_view>

#include "platform/surface.h"

namespace tarvo {

// The windows that show the panel, as the panel sees them. The application
// implements this with its main window, its two panes and the processing-
// block windows; tests implement it with plain off-screen surfaces.
class PanelWindows {
public:
    virtual ~PanelWindows() = default;

    // The off-screen images (320 x 240) of the meters pane and of the
    // controls pane; the panel draws on them.
    virtual platform::Surface& meterSurface() = 0;
    virtual platform::Surface& controlSurface() = 0;
    // The image of a pane changed: show it on screen at the next chance.
    virtual void meterPaneChanged() = 0;
    virtual void controlPaneChanged() = 0;

    // Processing-block windows, named by ids above 0 that the implementation
    // chooses. create makes a hidden top-level window of the class
    // "Tarvo_sub_wnd_class" with the given title and client size at the
    // system's default position; 0 when it cannot.
    virtual int createBlockWindow(std::string_view title, int width, int height) = 0;
    virtual void setBlockWindowTitle(int window, std::string_view title) = 0;
    // Shows the window and paints it (through PanelBlockWindows::paint).
    virtual void showBlockWindow(int window) = 0;
    virtual void activateBlockWindow(int window) = 0;
    // Asks the window to close. Once it is gone the implementation calls
    // PanelBlockWindows::closed; that may happen before this returns.
    virtual void closeBlockWindow(int window) = 0;
    // Repaint the window's contents (no erase) soon.
    virtual void invalidateBlockWindow(int window) = 0;

    // Runs the event loop (painting, timers, keys and clicks, which reach
    // the panel as usual) until done() is true; done() is checked after
    // every event handled. Used by the panel message box. The implementation
    // keeps link events queued while it runs.
    virtual void runNestedLoopUntil(const std::function<bool()>& done) = 0;
};

} // namespace tarvo
