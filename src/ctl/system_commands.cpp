// "system load|save": the unit's system settings on its memory card.
#include "ctl/command_context.h"
#include "ctl/command_entry.h"
#include "ctl/exit_status.h"
#include "ctl/unit_session.h"
#include "link/link.h"
#include "link/result_codes.h"

namespace tarvo::ctl {
namespace {

int runSystem(CommandContext& c) {
    const std::string verb = c.line.word(1);
    if (c.line.words.size() != 2 || (verb != "load" && verb != "save")) return c.usage("system needs load or save");
    Link& link = c.session.link();
    int32_t code = result::Ok;
    if (verb == "load") {
        // The unit warns that its settings will be lost, and the link always
        // answers yes: without --confirm the command is not sent.
        if (!c.confirmed())
            return c.out.fail(
                {exit_status::NeedsConfirmation,
                 "system load: the unit warns \"Losing current system settings\"; repeat with --confirm"});
        code = link.loadSystem();
    } else {
        code = link.saveSystem();
    }
    if (code != result::Ok) return c.out.fail(unitFailure("system " + verb, code));
    c.out.line("system " + verb + ": done");
    c.out.object({{"command", QString::fromStdString("system " + verb)}, {"result", "done"}});
    return exit_status::Ok;
}

} // namespace

const CommandEntry kSystemCommand{"system", "system load | save",
                                  "load   loads the system settings from the unit's memory card (the unit's\n"
                                  "       present settings are lost: only with --confirm).\n"
                                  "save   saves the system settings to the unit's memory card.",
                                  nullptr, runSystem};

} // namespace tarvo::ctl
