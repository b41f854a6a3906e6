#pragma once
#include <functional>
#include <string>

#include "ctl/command_line.h"
#include "ctl/ctl_output.h"

namespace tarvo::ctl {

class UnitSession;

// What a command works with: its command line (words[0] is the command's
// name), where its results go, the session (open when the command needs
// the unit) and whether SIGINT or SIGTERM has come.
struct CommandContext {
    const CommandLine& line;
    const CtlOutput& out;
    UnitSession& session;
    std::function<bool()> interrupted;

    bool confirmed() const { return line.has("--confirm"); }
    // Usage error for this command: the message and exit_status::Usage.
    int usage(const std::string& message) const;
};

} // namespace tarvo::ctl
