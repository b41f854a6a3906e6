/*
 * Holds the session's level and the page permissions, and turns them into enabled or disabled
 * controls. The level is atomic and the permission table is guarded by a mutex, since a login
 * writes them from another thread than the one that reads them for the widgets. Storing new values
 * changes no widget: the apply methods must run afterwards for the screen to follow.
 */
#include "panel/panel_security.h"

#include "panel/panel.h"
#include "tables/control_ids.h"
#include "widgets/widget.h"

namespace tarvo {

namespace {

constexpr std::array<int, 5> kSystemPageGuarded{control_id::LoadSystemButton, control_id::SaveSystemButton,
                                                control_id::PortBaud, control_id::CurrentTime, control_id::CurrentDate};

// An id without a registered widget is skipped, so callers may pass controls that are not on
// screen.
void enable(Panel& panel, int id, bool enabled) {
    if (Widget* w = panel.widget(id)) {
        w->setEnabled(enabled);
    }
}

} // namespace

bool PanelSecurity::pagePermission(int level, int column) const {
    std::lock_guard lock(permissionsMutex_);
    return permissions_.get(level, column);
}

void PanelSecurity::setPagePermission(int level, int column, bool allowed) {
    std::lock_guard lock(permissionsMutex_);
    permissions_.set(level, column, allowed);
}

// Returns a copy, so the caller can work through it without holding the lock.
PagePermissions PanelSecurity::permissions() const {
    std::lock_guard lock(permissionsMutex_);
    return permissions_;
}

void PanelSecurity::setSecurity(int level, const std::array<bool, 6>& flags) {
    setLevel(level);
    // For other levels the flags are ignored and the table keeps its contents.
    if (level == 1 || level == 2) {
        for (int column = 0; column < PagePermissions::kColumns; ++column) {
            setPagePermission(level, column, flags[static_cast<size_t>(column)]);
        }
    }
}

void PanelSecurity::applyToMainMenu(Panel& panel) const {
    if (!panel.widget(page_id::Preset)) {
        return; // no button of the preset page: the main menu is not shown
    }
    const PagePermissions allowed = permissions();
    const int current = level();
    for (int id : kMenuPageButtons) {
        // An empty result means the level has no say over this button, which then keeps its state.
        if (const std::optional<bool> enabled = menuButtonState(current, id, allowed)) {
            enable(panel, id, *enabled); // a button the style hid is not there
        }
    }
}

void PanelSecurity::applyToSystemPage(Panel& panel) const {
    const int current = level();
    // Only levels 1 and 2 lock these controls; levels 3 and 4, and also 0 and −2, enable them.
    const bool allowed = current != 1 && current != 2;
    for (int id : kSystemPageGuarded) {
        enable(panel, id, allowed);
    }
}

} // namespace tarvo
