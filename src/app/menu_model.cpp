/*
 * Keeps the menu as one table, filled once by the constructor; after that only the enabled and
 * checked flags of its items change. The setters look an item up by id, and update() and
 * setZoomChecked() are built on them. No widget is touched here, so a change reaches the menu bar
 * only when the window mirrors the model.
 */
#include "app/menu_model.h"

#include "tables/menu_ids.h"

namespace tarvo {
namespace {

// A plain item is neither checkable nor checked; checkable items are written out in full in the
// table.
MenuItem item(int id, const char* text, bool enabled = true) { return {id, text, enabled, false, false}; }
MenuItem separator() { return {}; }

} // namespace

MenuModel::MenuModel() {
    using namespace menu;
    // The enabled states here equal what update() sets for a disconnected panel, so the menu is
    // right before its first call.
    menus_ = {
        {"&File",
         {item(OpenPresetFile, "&Open Preset File..."), item(SavePreset, "&Save Preset", false),
          item(SavePresetAs, "Save Preset &As...", false), item(PrintPreset, "&Print Preset...", false), separator(),
          item(OpenSystemFile, "Open System File..."), item(SaveSystem, "Save System", false),
          item(SaveSystemAs, "Save System As...", false), item(PrintSystem, "Print System...", false), separator(),
          item(ChangePassword, "&Change Password...", false), separator(), item(Exit, "Exit")}},
        {"&Options",
         {item(Connect, "&Connect..."),
          item(Disconnect, "&Disconnect", false),
          item(EditConnection, "&Edit Connection..."),
          separator(),
          {AutoConnect, "Auto-Connect to Last", true, true, false},
          {AutoReconnect, "Auto-&Reconnect", true, true, false},
          separator(),
          item(EditTriggerScripts, "Edit Trigger Scripts...", false),
          separator(),
          item(Reboot, "&Reboot Entire System", false)}},
        {"&View",
         {{Zoom100, "&100 %", true, true, true},
          {Zoom150, "1&50 %", true, true, false},
          {Zoom200, "&200 %", true, true, false},
          {Zoom300, "&300 %", true, true, false}}},
        {"&Help", {item(About, "&About...")}},
    };
}

MenuItem* MenuModel::findMutable(int id) {
    // Separators share id 0, so without this test a lookup of 0 would return the first separator.
    if (id == 0) return nullptr;
    for (auto& m : menus_)
        for (auto& i : m.items)
            if (i.id == id) return &i;
    return nullptr;
}

// Casting const away is sound here: findMutable() only reads, and the result is handed out as
// const again.
const MenuItem* MenuModel::find(int id) const { return const_cast<MenuModel*>(this)->findMutable(id); }

bool MenuModel::isEnabled(int id) const {
    const MenuItem* i = find(id);
    return i && i->enabled;
}

bool MenuModel::isChecked(int id) const {
    const MenuItem* i = find(id);
    return i && i->checked;
}

// An id that is not in the menu is ignored.
void MenuModel::setEnabled(int id, bool enabled) {
    if (MenuItem* i = findMutable(id)) i->enabled = enabled;
}

void MenuModel::setChecked(int id, bool checked) {
    if (MenuItem* i = findMutable(id)) i->checked = checked;
}

// The connection decides first, then a level below 3 takes items away again. At level 2 with the
// preset page permitted, SavePresetAs stays enabled from the first loop while SaveSystemAs is
// disabled again. A connection at level 3 or above leaves SavePreset, SaveSystem and the two Open
// items as they were.
void MenuModel::update(bool disconnected, int securityLevel, bool presetPagePermitted, bool serialLink) {
    using namespace menu;
    const bool connected = !disconnected;
    setEnabled(Connect, disconnected);
    for (int id : {Disconnect, EditTriggerScripts, SavePresetAs, PrintPreset, SaveSystemAs, PrintSystem, Reboot})
        setEnabled(id, connected);
    if (disconnected) {
        setEnabled(SavePreset, false);
        setEnabled(SaveSystem, false);
        setEnabled(OpenPresetFile, true);
        setEnabled(OpenSystemFile, true);
    } else if (securityLevel < 3) {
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

// Visits every zoom item, so at most one stays checked: 150 checks Zoom150 and clears the other
// three, while 125 clears all four.
void MenuModel::setZoomChecked(int percent) {
    for (int z : kZoomLevels) setChecked(zoomMenuId(z), z == percent);
}

} // namespace tarvo
