#pragma once
#include <string>
#include <vector>

namespace tarvo {

// The main window's menu as data: its items in order with their enabled and
// checked states. The window builds its menu bar from it and mirrors every
// change; the rules of what is grayed when live here.
struct MenuItem {
    int id = 0;       // 0 for a separator
    std::string text; // with its "&" mnemonic
    bool enabled = true;
    bool checkable = false;
    bool checked = false;
    // Keys that choose the item, in Qt's portable notation ("Ctrl+O"); the
    // first is shown in the menu.
    std::vector<std::string> shortcuts = {};
};

struct Menu {
    std::string title;
    std::vector<MenuItem> items;
};

class MenuModel {
public:
    MenuModel();

    const std::vector<Menu>& menus() const { return menus_; }
    const MenuItem* find(int id) const;
    bool isEnabled(int id) const;
    bool isChecked(int id) const;
    void setEnabled(int id, bool enabled);
    void setChecked(int id, bool checked);

    // The enabling rules after a connection (disconnected false) or a
    // disconnection (true). presetPagePermitted: the level may open the
    // "Preset" page 605; serialLink: connected over a COM port or modem.
    void update(bool disconnected, int securityLevel, bool presetPagePermitted, bool serialLink);

    // The zoom percentage whose View item is checked.
    void setZoomChecked(int percent);
    int checkedZoom() const;

private:
    MenuItem* findMutable(int id);
    std::vector<Menu> menus_;
};

// Zoom percentages the View menu offers, and the item id of each.
inline constexpr int kZoomLevels[] = {100, 150, 200, 300};
int zoomMenuId(int percent);
// The offered zoom next to percent, one step up (step 1) or down (-1); the
// same at either end.
int steppedZoom(int percent, int step);

} // namespace tarvo
