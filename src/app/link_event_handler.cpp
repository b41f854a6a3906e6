/*
 * Routes each link event by its id to the code that shows it. Meter, value, preset and clock
 * reports go to free functions that work on the panel, while dayparts and triggers go to the
 * shell. Connected and link lost change the most: panel, menus or messages, and the session's
 * state. The panel's session result ties them together, as 0 lets meters and a lost link through.
 */
#include "app/link_event_handler.h"

#include <string>

#include "app/shell_services.h"
#include "connection/connect_messages.h"
#include "link/link.h"
#include "link/link_events.h"
#include "panel/link_reports.h"
#include "panel/meter_readings.h"
#include "panel/page.h"
#include "panel/panel.h"
#include "tables/style_lists.h"

namespace tarvo {

LinkEventHandler::LinkEventHandler(Panel& panel, ShellServices& shell) : panel_(panel), shell_(shell) {}

int LinkEventHandler::handle(int32_t id, int64_t first, int64_t second) {
    switch (id) {
    case link_event::Connected: connected(first, second); break;
    case link_event::Meters:
        if (panel_.sessionResult() == 0) showMeters();
        break;
    case link_event::Value: value(first, second); break;
    case link_event::Presets: presets(); break;
    case link_event::Clock: clock(); break;
    case link_event::Dayparts: shell_.restartScheduleTimer(); break;
    case link_event::LinkLost: linkLost(second); break;
    case link_event::Triggers: shell_.notifyTriggerEditors(); break;
    default: break;
    }
    return 0;
}

// Only first == 2 counts. The result is stored before the check for 0, so (2, 5) leaves 5 in the
// panel and opens nothing, while (2, 0) goes on to set up the session.
void LinkEventHandler::connected(int64_t first, int64_t second) {
    if (first != 2) return;
    // A login that the connect flow gave up on (its time limit ran out) has
    // been logged out and closed again by the time its event is handled.
    Link* link = panel_.link();
    if (!link || !link->isConnected()) return;
    panel_.setSessionResult(static_cast<int>(second));
    if (second != 0) return;
    const std::string style = link->unitStyle();
    // A style text that is not known leaves the panel's style alone; the title below still shows
    // the text.
    if (const int32_t known = styleOfUnitText(style); known != kNoStyle) panel_.applyStyle(known);
    panel_.setStatusText(std::nullopt);
    const std::string name = shell_.currentConnectionName();
    shell_.storeLastConnection(name);
    shell_.setTitle("Tarvo Remote: " + name + ", Level " + std::to_string(panel_.security().level()) + ", Style " +
                    style);
    shell_.updateMenus(false);
    showSessionOpened(panel_);
    if (link->presetEntry(0, nullptr, nullptr) != 0) shell_.clearFilePreset();
    panel_.drawMeterStrip();
    panel_.goToPage(page_id::MainMenu, PageEntry::Direct);
    panel_.drawPanel();
}

void LinkEventHandler::value(int64_t first, int64_t second) { showValueReport(panel_, first, second); }

void LinkEventHandler::presets() {
    if (!panel_.link() || !panel_.link()->isConnected()) return;
    showPresetReport(panel_);
    shell_.clearFilePreset();
}

void LinkEventHandler::clock() { showClockReport(panel_); }

// Only -1 with a session result of 0 is reported, so a loss without an open session shows no
// message.
void LinkEventHandler::linkLost(int64_t second) {
    if (second != -1) return;
    if (panel_.sessionResult() != 0) return;
    shell_.showLostLink(connect_text::kBadLink, "Connect");
    shell_.showDisconnected(false);
    panel_.drawPanel();
    panel_.drawMeterStrip();
    shell_.connectionLost();
}

void LinkEventHandler::showMeters() { showMeterReadings(panel_); }

void LinkEventHandler::showPresetStatus() {
    // The qualifier is needed: the member of the same name hides the free function.
    tarvo::showPresetStatus(panel_);
    shell_.clearFilePreset();
}

} // namespace tarvo
