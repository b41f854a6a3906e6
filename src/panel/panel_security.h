#pragma once
#include <array>
#include <atomic>
#include <mutex>

#include "link/security_listener.h"
#include "panel/page_permissions.h"

namespace tarvo {

class Panel;

// The security level of the session and what it allows: which main-menu
// pages levels 1 and 2 may open, and which system-page controls they may
// use. The login handler stores the level and the page flags from the link
// thread; everything else runs on the main thread.
class PanelSecurity final : public SecurityListener {
public:
    // −2 a file opened without a connection, 0 no session, 1 to 4 the login's level.
    int level() const { return level_.load(); }
    void setLevel(int level) { level_.store(level); }

    // Whether a level (0 to 2) may open the page of a column of PagePermissions.
    bool pagePermission(int level, int column) const;
    void setPagePermission(int level, int column, bool allowed);

    // SecurityListener: the login's level and, for levels 1 and 2, the six page flags.
    void setSecurity(int level, const std::array<bool, 6>& flags) override;

    // The main menu's page buttons enabled as the level allows (only while
    // the main menu is shown).
    void applyToMainMenu(Panel& panel) const;
    // The system page's card, port and clock controls, locked for levels 1 and 2.
    void applyToSystemPage(Panel& panel) const;

private:
    PagePermissions permissions() const;

    std::atomic<int> level_{0};
    mutable std::mutex permissionsMutex_;
    PagePermissions permissions_;
};

} // namespace tarvo
