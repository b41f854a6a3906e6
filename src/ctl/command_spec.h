#pragma once
#include <span>
#include <string_view>

#include "ctl/command_line.h"

namespace tarvo::ctl {

struct CommandContext;

// One command of tarvo-ctl: its name, its synopsis and help text, whether
// it needs a session with the unit, and what it does.
struct CommandSpec {
    std::string_view name;
    std::string_view synopsis;
    std::string_view help;
    // Null: the command always needs the unit.
    bool (*needsUnit)(const CommandLine& line) = nullptr;
    int (*run)(CommandContext& context) = nullptr;
};

// Every command, in the order --help lists them.
std::span<const CommandSpec* const> commandSpecs();
const CommandSpec* findCommand(std::string_view name);

// Each group of commands, defined beside its code.
extern const CommandSpec kStatusCommand;
extern const CommandSpec kPresetsCommand;
extern const CommandSpec kPresetCommand;
extern const CommandSpec kGetCommand;
extern const CommandSpec kSetCommand;
extern const CommandSpec kScheduleCommand;
extern const CommandSpec kSystemCommand;
extern const CommandSpec kFileCommand;
extern const CommandSpec kMetersCommand;
extern const CommandSpec kWatchCommand;
extern const CommandSpec kTimeCommand;
extern const CommandSpec kDateCommand;
extern const CommandSpec kBackupCommand;
extern const CommandSpec kRestoreCommand;
extern const CommandSpec kDiffCommand;

} // namespace tarvo::ctl
