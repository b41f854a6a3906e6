#pragma once
#include <string>

namespace tarvo {

class MenuModel;

// What the main window says while no unit is connected and no file is
// shown: how to add a unit and reach it, with the menus' own names.
std::string firstRunHint(const MenuModel& menu);

// A menu text as the user reads it: without its "&" marks.
std::string readableMenuText(const std::string& text);

} // namespace tarvo
