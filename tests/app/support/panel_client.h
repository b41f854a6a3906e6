#pragma once
// The desktop client's session parts without its windows: a link with its
// thread running, the panel on it and the port the connect flow opens and
// ends sessions through. Whatever session a test leaves is logged out and
// disconnected when the client goes.
#include "app/panel_session_port.h"
#include "link/link.h"
#include "panel/panel.h"

namespace tarvo::testing {

struct PanelClient {
    PanelClient() : panel(&link), port(panel) { link.startThread(); }
    ~PanelClient() {
        if (link.isConnected()) {
            link.logout();
            link.disconnect();
        }
        link.stopThread();
    }
    PanelClient(const PanelClient&) = delete;
    PanelClient& operator=(const PanelClient&) = delete;

    Link link;
    Panel panel;
    PanelSessionPort port;
};

} // namespace tarvo::testing
