#pragma once
#include <functional>
#include <memory>

#include "gateway/web/panel_stream.h"
#include "gateway/web/web_input_queue.h"
#include "gateway/web/web_panel_windows.h"
#include "panel/input_router.h"

namespace tarvo {
class Panel;
}

namespace tarvo::gateway {

// Everything a unit's panel needs to be seen and worked from browsers, made
// on the unit's thread beside its Panel: the windows the panel draws on, the
// same input routing as the desktop's, the input queue and the stream. The
// unit's thread attaches windows() to the panel (with its own timers) and
// waits for its link with waitUntil, so that input waits meanwhile:
//     WebPanel web(panel);
//     panel.attachWindows(&web.windows(), &timers);
//     link.setMainThreadWaiter([&](const auto& done) { web.waitUntil(done); });
class WebPanel {
public:
    explicit WebPanel(Panel& panel);
    ~WebPanel();

    Panel& panel() { return panel_; }
    WebPanelWindows& windows() { return windows_; }
    InputRouter& router() { return router_; }
    WebInputQueue& input() { return input_; }
    PanelStream& stream() { return stream_; }

    // Runs the thread's event loop (timers, queued calls, painting) until
    // done() is true, with the viewers' input held; done may change on
    // another thread.
    void waitUntil(const std::function<bool()>& done);

private:
    Panel& panel_;
    WebPanelWindows windows_;
    InputRouter router_;
    WebInputQueue input_;
    PanelStream stream_;
};

} // namespace tarvo::gateway
