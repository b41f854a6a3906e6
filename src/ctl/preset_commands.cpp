// "preset select|save|save-as|rename|delete": the unit's presets.
#include "ctl/command_context.h"
#include "ctl/command_entry.h"
#include "ctl/exit_status.h"
#include "ctl/unit_facts.h"
#include "ctl/unit_session.h"
#include "link/link.h"
#include "link/result_codes.h"
#include "panel/panel.h"
#include "platform/text_codec.h"

namespace tarvo::ctl {
namespace {

// What the unit's refusals mean for each command.
constexpr const char* kSelectQuestion =
    "the unit asks: \"Lose changes to current preset (y/[N])?\"; repeat with --confirm to lose them";
constexpr const char* kRenameQuestion = "the unit asks before renaming this preset; repeat with --confirm";
constexpr const char* kDeleteQuestion =
    "the unit asks: \"Confirm destruction of preset\"; repeat with --confirm to delete it";
constexpr const char* kFactorySave = "the unit cannot save a factory preset: use \"preset save-as NAME\"";
constexpr const char* kNameTaken = "the name is that of a factory preset or already in use";
// Shared by rename and delete. ErrorReply does not say which condition failed, so the text names
// both.
constexpr const char* kNotUserOrOnAir = "only a user preset that is not on air can be renamed or deleted";

// The common end of the subcommands. Codes that have words of their own must be handled before it,
// since everything but Ok goes to unitFailure: a Timeout from "preset save" ends with status 6.
int done(CommandContext& c, const std::string& what, int32_t code) {
    if (code == result::Ok) {
        c.out.line(what + ": done");
        c.out.object({{"command", QString::fromStdString(what)}, {"result", "done"}});
        return exit_status::Ok;
    }
    return c.out.fail(unitFailure(what, code));
}

// For refusals whose cause the command knows: why takes the place of the general words and the
// code that unitFailure would print.
int refusal(CommandContext& c, int status, const std::string& what, const char* why) {
    return c.out.fail({status, what + ": " + why});
}

// The preset a word names, once the list has come; 0 after a failure is shown.
int namedPreset(CommandContext& c, const std::string& word, int& status) {
    // The list must be there before the word is looked up, or a preset the unit does have could be
    // reported as unknown. status is written only on failure, so callers start it at Ok and return
    // it as soon as the number is 0.
    if (!presetFacts(c.session)) {
        status = c.out.fail({exit_status::Timeout, "preset: the unit sent no preset list in time"});
        return 0;
    }
    const int number = presetNumberOf(c.session.link(), word);
    // An unknown preset counts as a bad argument (2) and not as a refusal by the unit, because no
    // command has been sent yet.
    if (number == 0) status = c.out.fail({exit_status::Usage, "preset: the unit has no preset " + word});
    return number;
}

int select(CommandContext& c) {
    if (c.line.words.size() != 3) return c.usage("preset select needs one preset: a number or a name");
    int status = exit_status::Ok;
    const int number = namedPreset(c, c.line.word(2), status);
    if (number == 0) return status;
    // Asked first without the answer, as the panel does: a unit without
    // unsaved changes asks nothing, and a confirmed select would wait for a
    // question that never comes.
    int32_t code = c.session.link().selectPreset(number, false);
    // The second call is made only when the unit asked and --confirm was given. Without --confirm
    // the code stays NeedsConfirmation, and the next check ends the command with 7, the preset on
    // air unchanged.
    if (code == result::NeedsConfirmation && c.confirmed()) code = c.session.link().selectPreset(number, true);
    if (code == result::NeedsConfirmation)
        return refusal(c, exit_status::NeedsConfirmation, "preset select", kSelectQuestion);
    // The unsaved changes went with the old preset, so the panel's mark is cleared. This waits for
    // Ok, since after a failure the changes may still be there.
    if (code == result::Ok) c.session.panel().setPresetModified(false);
    return done(c, "preset select", code);
}

int save(CommandContext& c) {
    if (c.line.words.size() != 2) return c.usage("preset save takes no argument");
    if (!presetFacts(c.session)) return c.out.fail({exit_status::Timeout, "preset save: no preset list in time"});
    const int32_t code = c.session.link().savePreset();
    // done would give the same status 5 but only say that the unit refused it; this text points to
    // save-as.
    if (code == result::ErrorReply) return refusal(c, exit_status::UnitRefused, "preset save", kFactorySave);
    return done(c, "preset save", code);
}

int saveAs(CommandContext& c) {
    if (c.line.words.size() != 3) return c.usage("preset save-as needs the new preset's name");
    if (!presetFacts(c.session)) return c.out.fail({exit_status::Timeout, "preset save-as: no preset list in time"});
    // The command line is UTF-8 and the unit's texts are Windows-1252, so the name is converted
    // before it is sent.
    const int32_t code = c.session.link().savePresetAs(platform::utf8ToCp1252(c.line.word(2)));
    if (code == result::ErrorReply) return refusal(c, exit_status::UnitRefused, "preset save-as", kNameTaken);
    return done(c, "preset save-as", code);
}

int rename(CommandContext& c) {
    if (c.line.words.size() != 4) return c.usage("preset rename needs a preset and its new name");
    int status = exit_status::Ok;
    // Only the old preset is looked up, by number or name. Whether the new name can be used is
    // left to the unit.
    const int number = namedPreset(c, c.line.word(2), status);
    if (number == 0) return status;
    const std::string name = platform::utf8ToCp1252(c.line.word(3));
    // Asked without the answer first, as in select, and repeated with it only when the unit has a
    // question and --confirm was given.
    int32_t code = c.session.link().renamePreset(number, name, false);
    if (code == result::NeedsConfirmation && c.confirmed()) code = c.session.link().renamePreset(number, name, true);
    if (code == result::NeedsConfirmation)
        return refusal(c, exit_status::NeedsConfirmation, "preset rename", kRenameQuestion);
    // Tests the code of the last call made, so a refusal that comes only after the confirmed call
    // is caught as well.
    if (code == result::ErrorReply) return refusal(c, exit_status::UnitRefused, "preset rename", kNotUserOrOnAir);
    return done(c, "preset rename", code);
}

int deletePreset(CommandContext& c) {
    if (c.line.words.size() != 3) return c.usage("preset delete needs one preset");
    int status = exit_status::Ok;
    // Looked up before --confirm is tested, so an unknown preset ends with 2 and only one that
    // exists leads to the question and status 7.
    const int number = namedPreset(c, c.line.word(2), status);
    if (number == 0) return status;
    // The link answers the unit's question itself: without --confirm the
    // command is not sent at all.
    if (!c.confirmed()) return refusal(c, exit_status::NeedsConfirmation, "preset delete", kDeleteQuestion);
    const int32_t code = c.session.link().deletePreset(number);
    if (code == result::ErrorReply) return refusal(c, exit_status::UnitRefused, "preset delete", kNotUserOrOnAir);
    return done(c, "preset delete", code);
}

// Picks the subcommand by the second word. Each one checks its own number of words and returns the
// exit status, which runCtl passes on.
int runPreset(CommandContext& c) {
    const std::string verb = c.line.word(1);
    if (verb == "select") return select(c);
    if (verb == "save") return save(c);
    if (verb == "save-as") return saveAs(c);
    if (verb == "rename") return rename(c);
    if (verb == "delete") return deletePreset(c);
    // With "preset" alone the verb is empty and the message lists the choices; "preset copy" names
    // the unknown verb instead.
    return c.usage(verb.empty() ? "preset needs select, save, save-as, rename or delete" : "preset has no " + verb);
}

} // namespace

// With a null needsUnit, runCtl opens the session before runPreset is called, so the subcommands
// use the link and the panel without opening anything themselves.
const CommandEntry kPresetCommand{"preset",
                                  "preset select N|NAME | save | save-as NAME | rename N|NAME NAME | delete N|NAME",
                                  "select N|NAME     puts the preset on air. When the running preset has unsaved\n"
                                  "                  changes the unit asks first; --confirm loses them.\n"
                                  "save              saves the running preset (a user preset; a factory preset\n"
                                  "                  is refused by the unit: use save-as).\n"
                                  "save-as NAME      saves the running preset as a new user preset; refused when\n"
                                  "                  NAME is already in use.\n"
                                  "rename N|NAME NEW renames a user preset that is not on air (--confirm answers\n"
                                  "                  the unit's question).\n"
                                  "delete N|NAME     deletes a user preset that is not on air; only with --confirm.",
                                  nullptr, runPreset};

} // namespace tarvo::ctl
