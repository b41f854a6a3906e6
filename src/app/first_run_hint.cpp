#include "app/first_run_hint.h"

#include "app/menu_model.h"
#include "tables/menu_ids.h"

namespace tarvo {

namespace {

// "Options > Edit Connection...": the menu holding the item, then the item.
std::string menuPath(const MenuModel& menu, int id) {
    for (const Menu& m : menu.menus())
        for (const MenuItem& item : m.items)
            if (item.id == id) return readableMenuText(m.title) + " > " + readableMenuText(item.text);
    return {};
}

} // namespace

std::string readableMenuText(const std::string& text) {
    std::string readable;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "&&" stands for an ampersand of its own.
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] != '&') continue;
        if (text[i] == '&') ++i;
        readable += text[i];
    }
    return readable;
}

std::string firstRunHint(const MenuModel& menu) {
    return "No unit is connected.\n\nTo add one, choose " + menuPath(menu, menu::EditConnection) +
           " and enter its network address or its serial port.\nThen choose " + menuPath(menu, menu::Connect) +
           " to reach it.";
}

} // namespace tarvo
