#pragma once
#include <span>
#include <string_view>

#include "ctl/command_line.h"

namespace tarvo::ctl {

struct CommandContext;

// One command of tarvo-ctl: its name, its synopsis and help text, whether
// it needs a session with the unit, and what it does.
struct CommandEntry {
    std::string_view name;
    std::string_view synopsis;
    std::string_view help;
    // Null: the command always needs the unit.
    bool (*needsUnit)(const CommandLine& line) = nullptr;
    int (*run)(CommandContext& context) = nullptr;
};

// Every command, in the order --help lists them.
std::span<const CommandEntry* const> commandEntries();
const CommandEntry* findCommand(std::string_view name);

// Each group of commands, defined beside its code.
extern const CommandEntry kStatusCommand;
extern const CommandEntry kPresetsCommand;
extern const CommandEntry kPresetCommand;
extern const CommandEntry kGetCommand;
extern const CommandEntry kSetCommand;
extern const CommandEntry kScheduleCommand;
extern const CommandEntry kSystemCommand;
extern const CommandEntry kFileCommand;
extern const CommandEntry kMetersCommand;
extern const CommandEntry kWatchCommand;
extern const CommandEntry kTimeCommand;
extern const CommandEntry kDateCommand;
extern const CommandEntry kBackupCommand;
extern const CommandEntry kRestoreCommand;
extern const CommandEntry kDiffCommand;

} // namespace tarvo::ctl
