#pragma once
#include "gateway/web/web_panel.h"
#include "panel/panel.h"
#include "tables/control_ids.h"

namespace tarvo::testing {

// Puts a panel without a unit on its web windows, in a session at level 3,
// on the main menu.
inline void openMainMenuOnTheWeb(Panel& panel, gateway::WebPanel& web) {
    panel.attachWindows(&web.windows(), nullptr);
    panel.buildBasePages();
    panel.security().setLevel(3);
    panel.setSessionResult(0);
    panel.goToPage(page_id::MainMenu, PageEntry::Direct);
}

} // namespace tarvo::testing
