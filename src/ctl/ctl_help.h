#pragma once
#include <string>

namespace tarvo::ctl {

struct CommandEntry;

// The program's help: how to name the unit, the commands, the common
// options and the exit statuses.
std::string programHelp();
// One command's help: its synopsis and text, then the common options.
std::string commandHelp(const CommandEntry& entry);

} // namespace tarvo::ctl
