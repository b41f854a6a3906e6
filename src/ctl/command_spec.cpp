#include "ctl/command_spec.h"

#include <array>

#include "ctl/command_context.h"
#include "ctl/exit_status.h"

namespace tarvo::ctl {

std::span<const CommandSpec* const> commandSpecs() {
    static constexpr std::array kSpecs{
        &kStatusCommand,   &kPresetsCommand, &kPresetCommand, &kGetCommand,     &kSetCommand,
        &kScheduleCommand, &kSystemCommand,  &kFileCommand,   &kMetersCommand,  &kWatchCommand,
        &kTimeCommand,     &kDateCommand,    &kBackupCommand, &kRestoreCommand, &kDiffCommand,
    };
    return kSpecs;
}

const CommandSpec* findCommand(std::string_view name) {
    for (const CommandSpec* spec : commandSpecs())
        if (spec->name == name) return spec;
    return nullptr;
}

int CommandContext::usage(const std::string& message) const {
    return out.fail({exit_status::Usage, message + " (see tarvo-ctl " + line.word(0) + " --help)"});
}

} // namespace tarvo::ctl
