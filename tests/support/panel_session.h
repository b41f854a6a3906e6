#pragma once
#include <cstdint>
#include <string_view>

#include "link/link.h"
#include "link/result_codes.h"
#include "panel/panel.h"

namespace tarvo::testing {

// Opens a session on a panel's link for tests below the application: the
// connect (its result kept by the panel, as the connect flow's session port
// keeps it), then the login; returns the login's result.
inline int32_t openPanelSession(Panel& panel, std::string_view target, std::string_view password) {
    Link* link = panel.link();
    if (!link) {
        return result::NoSession;
    }
    const int32_t connected = link->connect(target, "");
    panel.setConnectResult(connected);
    if (connected != result::Ok) {
        return connected;
    }
    return link->login(password);
}

} // namespace tarvo::testing
