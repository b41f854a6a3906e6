// "file save-preset|load-preset|save-system|load-system PATH": preset and
// system files in the desktop program's formats.
#include "ctl/command_context.h"
#include "ctl/command_entry.h"
#include "ctl/ctl_document_ui.h"
#include "ctl/exit_status.h"
#include "ctl/unit_facts.h"
#include "ctl/unit_session.h"
#include "documents/file_preset.h"
#include "documents/preset_file.h"
#include "documents/system_file.h"
#include "panel/panel.h"

namespace tarvo::ctl {
namespace {

// Makes the command's result from what the document code left in ui. The declined question is
// looked at first: it must end with status 7 even when applied is false, which alone would give 1.
int report(CommandContext& c, const std::string& what, bool applied, const CtlDocumentUi& ui) {
    if (ui.declinedQuestion())
        return c.out.fail({exit_status::NeedsConfirmation,
                           what + ": " + *ui.declinedQuestion() + " Repeat with --confirm to go on."});
    // A message counts as a failure even when applied is true. The saves depend on this, since
    // runFile passes true for them.
    if (!applied || !ui.messages().empty()) {
        std::string text = what + ": failed";
        for (const std::string& m : ui.messages()) text += ": " + m;
        return c.out.fail({exit_status::Failed, text});
    }
    c.out.line(what + ": done");
    c.out.object({{"command", QString::fromStdString(what)}, {"result", "done"}});
    return exit_status::Ok;
}

int runFile(CommandContext& c) {
    const std::string verb = c.line.word(1);
    const std::string path = c.line.word(2);
    // The three words are "file", the verb and PATH, so a path with blanks must be quoted in the
    // shell.
    if (c.line.words.size() != 3)
        return c.usage("file needs save-preset, load-preset, save-system or load-system PATH");
    Panel& panel = c.session.panel();
    // The file object and report must share this one ui: the first leaves its questions and
    // messages there, the second reads them.
    CtlDocumentUi ui(&c.session, c.confirmed());
    const std::string what = "file " + verb;
    if (verb == "save-preset" || verb == "load-preset") {
        // Both preset verbs wait for the unit's preset list before they touch the file, and end
        // with status 6 if it does not come. The system verbs go on without it.
        if (!presetFacts(c.session)) return c.out.fail({exit_status::Timeout, what + ": no preset list in time"});
        FilePreset filePreset;
        PresetFile file(panel, filePreset, ui);
        if (verb == "save-preset") {
            file.savePresetFile(path);
            return report(c, what, true, ui);
        }
        // Only a return of 1 counts as loaded. Any other value becomes a failure, or status 7 when
        // ui holds a declined question.
        return report(c, what, file.loadPresetFile(path, true) == 1, ui);
    }
    if (verb == "save-system" || verb == "load-system") {
        SystemFile file(panel, ui);
        if (verb == "save-system") {
            file.saveSystemFile(path);
            return report(c, what, true, ui);
        }
        return report(c, what, file.loadSystemFile(path) == 1, ui);
    }
    // Reached only with the right number of words: "file copy x" gets this message, "file copy"
    // the general one above.
    return c.usage("file has no " + verb);
}

} // namespace

// Loads and saves both work on the unit, so needsUnit is null and runCtl opens a session every
// time.
const CommandEntry kFileCommand{"file", "file save-preset | load-preset | save-system | load-system PATH",
                                "save-preset PATH  writes the preset on air to a preset file (.prs).\n"
                                "load-preset PATH  loads a preset file into the unit: the preset of its name is\n"
                                "                  modified, or created when the unit has none (--confirm: the\n"
                                "                  running preset's changes are lost).\n"
                                "save-system PATH  writes the system settings to a system file (.sya).\n"
                                "load-system PATH  loads a system file into the unit (--confirm: the unit's\n"
                                "                  system settings are replaced).\n"
                                "The files are those of the desktop program; a file is replaced only by a\n"
                                "complete new one.",
                                nullptr, runFile};

} // namespace tarvo::ctl
