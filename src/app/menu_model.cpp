/*
 * Builds the fixed menu tree once and afterwards changes only flags in it: the setters and queries
 * look an item up by id through findMutable. update applies the graying rules from the connection
 * state and the security level, while the zoom functions keep the View items' check marks and step
 * through kZoomLevels. Nothing here notifies the window, so the menu bar shows a change only once
 * the caller has mirrored it.
 */
#include "app/menu_model.h"

#include "tables/menu_ids.h"

#include <algorithm>
#include <iterator>

namespace tarvo {
namespace {

MenuItem item(int id, const char* text, bool enabled = true, std::vector<std::string> shortcuts = {}) {
    // Filled by position: the two false values are checkable and checked, so the order of
    // MenuItem's fields matters here.
    return {id, text, enabled, false, false, std::move(shortcuts)};
}
MenuItem zoomItem(int id, const char* text, bool checked, std::vector<std::string> shortcuts = {}) {
    return {id, text, true, true, checked, std::move(shortcuts)};
}
MenuItem separator() { return {}; }

} // namespace

MenuModel::MenuModel() {
    using namespace menu;
    menus_ = {
        {"&File",
         {item(OpenPresetFile, "&Open Preset File...", true, {"Ctrl+O"}),
          item(SavePreset, "&Save Preset", false, {"Ctrl+S"}), item(SavePresetAs, "Save Preset &As...", false),
          item(PrintPreset, "&Print Preset...", false, {"Ctrl+P"}), separator(),
          item(OpenSystemFile, "Open System File..."), item(SaveSystem, "Save System", false),
          item(SaveSystemAs, "Save System As...", false), item(PrintSystem, "Print System...", false), separator(),
          item(ChangePassword, "&Change Password...", false), separator(), item(Exit, "Exit", true, {"Ctrl+Q"})}},
        {"&Options",
         {item(Connect, "&Connect..."),
          item(Disconnect, "&Disconnect", false),
          item(EditConnection, "&Edit Connection..."),
          separator(),
          {AutoConnect, "Auto-Connect to Last", true, true, false},
          // Its own key: "R" belongs to the reboot alone.
          {AutoReconnect, "Auto-Reco&nnect", true, true, false},
          separator(),
          item(EditTriggerScripts, "Edit Trigger Scripts...", false),
          separator(),
          item(Reboot, "&Reboot Entire System", false)}},
        {"&View",
         {item(ZoomIn, "Zoom &In", true, {"Ctrl++", "Ctrl+="}), item(ZoomOut, "Zoom &Out", true, {"Ctrl+-"}),
          separator(), zoomItem(Zoom100, "&100 %", true, {"Ctrl+0"}), zoomItem(Zoom150, "1&50 %", false),
          zoomItem(Zoom200, "&200 %", false), zoomItem(Zoom300, "&300 %", false)}},
        {"&Help", {item(About, "&About...", true, {"F1"})}},
    };
}

MenuItem* MenuModel::findMutable(int id) {
    // Separators share id 0; without this test a lookup of 0 would return the first separator and
    // let a setter change it.
    if (id == 0) return nullptr;
    for (auto& m : menus_)
        for (auto& i : m.items)
            if (i.id == id) return &i;
    return nullptr;
}

const MenuItem* MenuModel::find(int id) const { return const_cast<MenuModel*>(this)->findMutable(id); }

bool MenuModel::isEnabled(int id) const {
    const MenuItem* i = find(id);
    return i && i->enabled;
}

bool MenuModel::isChecked(int id) const {
    const MenuItem* i = find(id);
    return i && i->checked;
}

void MenuModel::setEnabled(int id, bool enabled) {
    if (MenuItem* i = findMutable(id)) i->enabled = enabled;
}

void MenuModel::setChecked(int id, bool checked) {
    if (MenuItem* i = findMutable(id)) i->checked = checked;
}

void MenuModel::update(bool disconnected, int securityLevel, bool presetPagePermitted, bool serialLink) {
    using namespace menu;
    const bool connected = !disconnected;
    setEnabled(Connect, disconnected);
    // Connected, these are all enabled first; the branch for levels below 3 then takes some of
    // them back, so it has to come after this loop.
    for (int id : {Disconnect, EditTriggerScripts, SavePresetAs, PrintPreset, SaveSystemAs, PrintSystem, Reboot})
        setEnabled(id, connected);
    // Going off-line also brings back the two Open items that a level below 3 may have grayed; the
    // connected path never enables them.
    if (disconnected) {
        setEnabled(SavePreset, false);
        setEnabled(SaveSystem, false);
        setEnabled(OpenPresetFile, true);
        setEnabled(OpenSystemFile, true);
    } else if (securityLevel < 3) {
        // At level 2 with the page permitted, SavePresetAs and PrintPreset stay enabled while the
        // system items below are still grayed.
        if (!presetPagePermitted)
            for (int id : {OpenPresetFile, SavePreset, SavePresetAs, PrintPreset}) setEnabled(id, false);
        for (int id : {OpenSystemFile, SaveSystem, SaveSystemAs, PrintSystem, EditTriggerScripts})
            setEnabled(id, false);
    }
    setEnabled(ChangePassword, connected && serialLink);
}

int zoomMenuId(int percent) {
    switch (percent) {
    case 150: return menu::Zoom150;
    case 200: return menu::Zoom200;
    case 300: return menu::Zoom300;
    default: return menu::Zoom100;
    }
}

void MenuModel::setZoomChecked(int percent) {
    // A percent that is not offered, such as 125, matches no level: all the zoom items end up
    // unchecked and checkedZoom answers 100.
    for (int z : kZoomLevels) setChecked(zoomMenuId(z), z == percent);
}

int MenuModel::checkedZoom() const {
    for (int z : kZoomLevels)
        if (isChecked(zoomMenuId(z))) return z;
    return 100;
}

int steppedZoom(int percent, int step) {
    constexpr int count = static_cast<int>(std::size(kZoomLevels));
    // An unlisted percent counts as the first level, so 125 stepped up gives 150.
    int at = 0;
    for (int i = 0; i < count; ++i)
        if (kZoomLevels[i] == percent) at = i;
    // The index is clamped: from 300 a step up asks for index 4, gets 3 and stays at 300.
    return kZoomLevels[std::clamp(at + step, 0, count - 1)];
}

} // namespace tarvo
