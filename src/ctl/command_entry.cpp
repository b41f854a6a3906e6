#include "ctl/command_entry.h"

#include <array>

#include "ctl/command_context.h"
#include "ctl/exit_status.h"

namespace tarvo::ctl {

std::span<const CommandEntry* const> commandEntries() {
    static constexpr std::array kEntries{
        &kStatusCommand,   &kPresetsCommand, &kPresetCommand, &kGetCommand,     &kSetCommand,
        &kScheduleCommand, &kSystemCommand,  &kFileCommand,   &kMetersCommand,  &kWatchCommand,
        &kTimeCommand,     &kDateCommand,    &kBackupCommand, &kRestoreCommand, &kDiffCommand,
    };
    return kEntries;
}

const CommandEntry* findCommand(std::string_view name) {
    for (const CommandEntry* entry : commandEntries())
        if (entry->name == name) return entry;
    return nullptr;
}

int CommandContext::usage(const std::string& message) const {
    return out.fail({exit_status::Usage, message + " (see tarvo-ctl " + line.word(0) + " --help)"});
}

} // namespace tarvo::ctl
