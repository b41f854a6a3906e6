#include "app/link_event_handler.h"

#include <array>
#include <string>
#include <utility>

#include "app/shell_services.h"
#include "connection/connect_messages.h"
#include "link/link.h"
#include "panel/page.h"
#include "panel/panel.h"
#include "tables/param_class.h"
#include "tables/style_lists.h"

namespace tarvo {
namespace {

// Meter widget id and the reading it shows.
constexpr std::array<std::pair<int, int>, 20> kMeterReadings{{
    {450, 0}, {451, 1}, {452, 2}, {453, 3}, {454, 4}, {455, 5}, {456, 6},
    {460, 7}, {461, 8}, {462, 9}, {463, 10}, {464, 11}, {466, 12},
    {470, 5}, {471, 6}, {472, 7}, {473, 8}, {474, 9}, {475, 10}, {476, 11},
}};

constexpr int kInputSource = 401;
constexpr int kInputDigital = 206;
constexpr int kInputAnalog = 207;

bool isBlockPage(int pageId) { return pageId >= 630 && pageId <= 647; }

// Reports handled after the link was closed (they waited in the queue while
// the program was busy) describe a unit that is no longer there: the off-line
// panel does not show them.
bool unitPresent(const Panel& panel) { return panel.link() && panel.link()->isConnected(); }

} // namespace

LinkEventHandler::LinkEventHandler(Panel& panel, ShellServices& shell) : panel_(panel), shell_(shell) {}

int LinkEventHandler::handle(int32_t id, int64_t first, int64_t second) {
    switch (id) {
    case 1027: connected(first, second); break;
    case 1028:
        if (panel_.sessionResult() == 0) showMeters();
        break;
    case 1029: value(first, second); break;
    case 1030: presets(); break;
    case 1031: clock(); break;
    case 1032: shell_.restartScheduleTimer(); break;
    case 1036: linkLost(second); break;
    case 1037: shell_.notifyTriggerEditors(); break;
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
    if (style == "FM7.5") panel_.applyStyle(StyleFm);
    if (style == "AM7.5") panel_.applyStyle(StyleAm);
    panel_.setStatusText(std::nullopt);
    const std::string name = shell_.currentConnectionName();
    shell_.storeLastConnection(name);
    shell_.setTitle("Tarvo Remote: " + name + ", Level " + std::to_string(panel_.security().level()) +
                    ", Style " + style);
    shell_.updateMenus(false);
    panel_.setStatusLineText("Receiving presets...");
    panel_.drawMeterStrip();
    panel_.goToPage(Panel::kMainMenuId, PageEntry::Direct);
    panel_.drawPanel();
}

void LinkEventHandler::value(int64_t first, int64_t second) {
    const int id = controlIdOf(static_cast<ParamClass>(first), static_cast<int32_t>(second));
    if (!panel_.valueChangePending()) {
        panel_.setWidgetValue(id, panel_.getValue(id));
        panel_.drawPanel();
        if (panel_.widget(id)) panel_.blockWindows().refresh(false);
    }
    if (id == kInputSource && unitPresent(panel_)) {
        updateInputIndicator();
        panel_.drawMeterStrip();
    }
}

void LinkEventHandler::updateInputIndicator() {
    panel_.setInputIndicator(panel_.getValue(kInputSource) != 0 ? kInputDigital : kInputAnalog);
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

void LinkEventHandler::showMeters() {
    Link* link = panel_.link();
    if (!link) return;
    for (auto [id, reading] : kMeterReadings) {
        const int32_t v = link->meter(reading);
        if (v >= 0) panel_.setWidgetValue(id, v);
    }
}

void LinkEventHandler::showPresetStatus() {
    std::string name;
    if (Link* link = panel_.link()) link->presetEntry(0, &name, nullptr);
    std::string text = "Preset: " + name;
    if (panel_.presetModified()) text += " *";
    if (panel_.statusLineText() != text) panel_.setStatusLineText(text);
    shell_.clearFilePreset();
}

} // namespace tarvo
