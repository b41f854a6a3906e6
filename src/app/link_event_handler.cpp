#include "app/link_event_handler.h"

#include <string>

#include "app/shell_services.h"
#include "connection/connect_messages.h"
#include "link/link.h"
#include "link/link_events.h"
#include "panel/meter_readings.h"
#include "panel/page.h"
#include "panel/panel.h"
#include "resources/bitmap_ids.h"
#include "tables/control_ids.h"
#include "tables/param_class.h"
#include "tables/style_lists.h"

namespace tarvo {
namespace {

bool isBlockPage(int pageId) { return pageId >= page_id::FirstBlock && pageId <= page_id::LastBlock; }

// Reports handled after the link was closed (they waited in the queue while
// the program was busy) describe a unit that is no longer there: the off-line
// panel does not show them.
bool unitPresent(const Panel& panel) { return panel.link() && panel.link()->isConnected(); }

} // namespace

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

void LinkEventHandler::connected(int64_t first, int64_t second) {
    if (first != 2) return;
    // A login that the connect flow gave up on (its time limit ran out) has
    // been logged out and closed again by the time its event is handled.
    Link* link = panel_.link();
    if (!link || !link->isConnected()) return;
    panel_.setSessionResult(static_cast<int>(second));
    if (second != 0) return;
    const std::string style = link->unitStyle();
    if (const int32_t known = styleOfUnitText(style); known != kNoStyle) panel_.applyStyle(known);
    panel_.setStatusText(std::nullopt);
    const std::string name = shell_.currentConnectionName();
    shell_.storeLastConnection(name);
    shell_.setTitle("Tarvo Remote: " + name + ", Level " + std::to_string(panel_.security().level()) + ", Style " +
                    style);
    shell_.updateMenus(false);
    // The reader may have handed over the preset list before the login's
    // own event came: then the preset on air shows at once.
    if (link->presetEntry(0, nullptr, nullptr) != 0)
        showPresetStatus();
    else
        panel_.setStatusLineText("Receiving presets...");
    panel_.drawMeterStrip();
    panel_.goToPage(page_id::MainMenu, PageEntry::Direct);
    panel_.drawPanel();
}

void LinkEventHandler::value(int64_t first, int64_t second) {
    const int id = controlIdOf(static_cast<ParamClass>(first), static_cast<int32_t>(second));
    if (!panel_.valueChangePending()) {
        panel_.setWidgetValue(id, panel_.getValue(id));
        panel_.drawPanel();
        if (panel_.widget(id)) panel_.blockWindows().refresh(false);
    }
    if (id == control_id::InputSource && unitPresent(panel_)) {
        updateInputIndicator();
        panel_.drawMeterStrip();
    }
}

void LinkEventHandler::updateInputIndicator() {
    panel_.setInputIndicator(panel_.getValue(control_id::InputSource) != 0 ? res::kInputDigital : res::kInputAnalog);
}

void LinkEventHandler::presets() {
    if (!unitPresent(panel_)) return;
    showPresetStatus();
    panel_.setPresetsReceived(true);
    updateInputIndicator();
    panel_.refreshPresetList();
    panel_.drawMeterStrip();
    if (isBlockPage(panel_.currentPageId()) && panel_.contentPage()) {
        panel_.contentPage()->refreshValues();
        panel_.drawPanel();
    }
    panel_.blockWindows().refresh(true);
}

void LinkEventHandler::clock() {
    if (!unitPresent(panel_)) return;
    int h = 0, m = 0, s = 0;
    panel_.link()->unitTime(h, m, s);
    panel_.setClockTime(h, m, s);
    panel_.updateClockLabel();
    panel_.drawMeterStrip();
}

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
    std::string name;
    if (Link* link = panel_.link()) link->presetEntry(0, &name, nullptr);
    std::string text = "Preset: " + name;
    if (panel_.presetModified()) text += " *";
    if (panel_.statusLineText() != text) panel_.setStatusLineText(text);
    shell_.clearFilePreset();
}

} // namespace tarvo
