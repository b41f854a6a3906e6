#include "panel/link_reports.h"

#include <string>

#include "link/link.h"
#include "panel/page.h"
#include "panel/panel.h"
#include "resources/bitmap_ids.h"
#include "tables/control_ids.h"
#include "tables/param_class.h"

namespace tarvo {
namespace {

bool isBlockPage(int pageId) { return pageId >= page_id::FirstBlock && pageId <= page_id::LastBlock; }

// Reports handled after the link was closed (they waited in the queue while
// the program was busy) describe a unit that is no longer there: the off-line
// panel does not show them.
bool unitPresent(const Panel& panel) { return panel.link() && panel.link()->isConnected(); }

void updateInputIndicator(Panel& panel) {
    panel.setInputIndicator(panel.getValue(control_id::InputSource) != 0 ? res::kInputDigital : res::kInputAnalog);
}

} // namespace

void showValueReport(Panel& panel, int64_t paramClass, int64_t paramIndex) {
    const int id = controlIdOf(static_cast<ParamClass>(paramClass), static_cast<int32_t>(paramIndex));
    if (!panel.valueChangePending()) {
        panel.setWidgetValue(id, panel.getValue(id));
        panel.drawPanel();
        if (panel.widget(id)) panel.blockWindows().refresh(false);
    }
    if (id == control_id::InputSource && unitPresent(panel)) {
        updateInputIndicator(panel);
        panel.drawMeterStrip();
    }
}

void showPresetReport(Panel& panel) {
    if (!unitPresent(panel)) return;
    showPresetStatus(panel);
    panel.setPresetsReceived(true);
    updateInputIndicator(panel);
    panel.refreshPresetList();
    panel.drawMeterStrip();
    if (isBlockPage(panel.currentPageId()) && panel.contentPage()) {
        panel.contentPage()->refreshValues();
        panel.drawPanel();
    }
    panel.blockWindows().refresh(true);
}

void showClockReport(Panel& panel) {
    if (!unitPresent(panel)) return;
    int h = 0, m = 0, s = 0;
    panel.link()->unitTime(h, m, s);
    panel.setClockTime(h, m, s);
    panel.updateClockLabel();
    panel.drawMeterStrip();
}

void showPresetStatus(Panel& panel) {
    std::string name;
    if (Link* link = panel.link()) link->presetEntry(0, &name, nullptr);
    std::string text = "Preset: " + name;
    if (panel.presetModified()) text += " *";
    if (panel.statusLineText() != text) panel.setStatusLineText(text);
}

void showSessionOpened(Panel& panel) {
    // The reader may have handed over the preset list before the login's
    // own event came: then the preset on air shows at once.
    Link* link = panel.link();
    if (link && link->presetEntry(0, nullptr, nullptr) != 0)
        showPresetStatus(panel);
    else
        panel.setStatusLineText("Receiving presets...");
}

} // namespace tarvo
