// "restore DIR": a backup folder put back into the unit, whole or one part.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>
#include <algorithm>

#include "ctl/backup_manifest.h"
#include "ctl/command_context.h"
#include "ctl/command_entry.h"
#include "ctl/ctl_document_ui.h"
#include "ctl/daypart_writer.h"
#include "ctl/exit_status.h"
#include "ctl/schedule_facts.h"
#include "ctl/trigger_facts.h"
#include "ctl/unit_facts.h"
#include "ctl/unit_session.h"
#include "documents/file_preset.h"
#include "documents/preset_file.h"
#include "documents/system_file.h"
#include "link/link.h"
#include "link/result_codes.h"
#include "operations/schedule_operations.h"
#include "platform/text_codec.h"

namespace tarvo::ctl {
namespace {

// The words --only accepts. runRestore asks for the same words through wants, so a new part has to
// be added in both places and in the usage text.
constexpr std::array<const char*, 4> kParts = {"presets", "system", "schedule", "triggers"};

// Matches the path exactly as the manifest spells it, relative to the backup folder.
bool listed(const BackupManifest& m, const std::string& path) {
    return std::any_of(m.checksums.begin(), m.checksums.end(), [&](const auto& f) { return f.first == path; });
}

std::optional<QJsonObject> jsonFile(const QDir& dir, const char* name, std::string& error) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        error = std::string("cannot read ") + name;
        return std::nullopt;
    }
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    // fromJson gives a null document on a syntax error, so this one test catches broken text as
    // well as valid JSON whose top level is an array.
    if (!doc.isObject()) {
        error = std::string(name) + " is damaged";
        return std::nullopt;
    }
    return doc.object();
}

// Success needs both a good load result and no messages: a load that was applied but left a
// message still counts as failed. All messages are joined into one text, so "A" and "B" give
// "restore X: failed: A: B".
std::optional<CtlFailure> documentFailure(const std::string& what, bool applied, const CtlDocumentUi& ui) {
    if (applied && ui.messages().empty()) return std::nullopt;
    std::string text = "restore " + what + ": failed";
    for (const std::string& m : ui.messages()) text += ": " + m;
    return CtlFailure{exit_status::Failed, text};
}

// Loads each listed preset file into the unit and saves the user presets one by one. The preset
// list has to be there first, because the save decision below looks up the preset on air in it.
std::optional<CtlFailure> restorePresets(CommandContext& c, const QDir& dir, const BackupManifest& m) {
    if (!presetFacts(c.session)) return CtlFailure{exit_status::Timeout, "restore: no preset list in time"};
    Link& link = c.session.link();
    std::vector<std::string> files;
    // The match must start at position 0 and include the slash, so a path that merely begins with
    // the folder's name is not taken for a user preset.
    for (const auto& [path, digest] : m.checksums)
        if (path.rfind(std::string(backup_file::kUserPresetFolder) + "/", 0) == 0) files.push_back(path);
    // The user presets first, each saved; the preset that was on air last, as it ran.
    files.push_back(backup_file::kOnAirPreset);
    for (const std::string& path : files) {
        // Looked at between files only, so a load and the save that belongs to it are not
        // separated.
        if (c.interrupted()) return std::nullopt;
        // The user presets were taken from the manifest itself, so this matters for the on-air
        // preset, which was appended without a check: a backup that does not list it skips it.
        if (!listed(m, path)) continue;
        // A new ui for each file, since documentFailure treats any message in it as a failure of
        // that file.
        CtlDocumentUi ui(&c.session, true);
        FilePreset none;
        const bool applied = PresetFile(c.session.panel(), none, ui)
                                 .loadPresetFile(dir.filePath(QString::fromStdString(path)).toStdString(), true) == 1;
        if (const auto failure = documentFailure(path, applied, ui)) return failure;
        // Entry 0 is the preset on air, which after the load tells whether there is a user preset
        // to save. The on-air file is loaded but not saved, even if it belongs to a user preset.
        if (path != backup_file::kOnAirPreset && link.isUserPreset(link.presetEntry(0, nullptr, nullptr))) {
            const int32_t saved = link.savePreset();
            if (saved != result::Ok) return unitFailure("restore " + path + ": preset save", saved);
        }
        c.out.line("restored " + path);
    }
    return std::nullopt;
}

std::optional<CtlFailure> restoreSystem(CommandContext& c, const QDir& dir) {
    CtlDocumentUi ui(&c.session, true);
    const bool applied =
        SystemFile(c.session.panel(), ui).loadSystemFile(dir.filePath(backup_file::kSystem).toStdString()) == 1;
    if (const auto failure = documentFailure(backup_file::kSystem, applied, ui)) return failure;
    c.out.line(std::string("restored ") + backup_file::kSystem);
    return std::nullopt;
}

// Replaces the whole schedule in two stages: first every daypart of the file is parsed and its
// preset looked up, then the present dayparts are removed and the wanted ones added. Keep anything
// that can fail without touching the unit in the first stage.
std::optional<CtlFailure> restoreSchedule(CommandContext& c, const QDir& dir) {
    std::string error;
    const auto json = jsonFile(dir, backup_file::kSchedule, error);
    if (!json) return CtlFailure{exit_status::Failed, "restore: " + error};
    std::vector<DaypartInfo> wanted;
    Link& link = c.session.link();
    if (!presetFacts(c.session)) return CtlFailure{exit_status::Timeout, "restore: no preset list in time"};
    for (const QJsonValue& value : (*json)["schedule"].toArray()) {
        std::string presetName;
        auto d = daypartOfJson(value.toObject(), presetName);
        if (!d)
            return CtlFailure{exit_status::Failed, std::string("restore: ") + backup_file::kSchedule + " is damaged"};
        // Preset numbers change with the list; the name finds the preset.
        d->preset = link.findPreset(presetName);
        // Checked before the unit's dayparts are removed, so that none is lost for it.
        if (d->preset == 0)
            return CtlFailure{exit_status::Failed, "restore: the unit has no preset " +
                                                       platform::cp1252ToUtf8(presetName) + " for the schedule"};
        wanted.push_back(*d);
    }
    // Read for its length, which says how many removals are needed.
    const auto present = scheduleFacts(c.session);
    if (!present) return CtlFailure{exit_status::Timeout, "restore: the unit sent no schedule in time"};
    for (size_t i = 0; i < present->size(); ++i) {
        // Removing number 1 moves the rest up, so the same number is right each time. With three
        // dayparts, counting 1, 2, 3 would take the first, then the last of the remaining two, and
        // find no third.
        const int32_t removed = link.removeDaypart(1);
        if (removed != result::Ok) return unitFailure("restore: schedule remove", removed);
        QThread::msleep(ScheduleOperations::kScriptPauseMs);
    }
    // Mirrors what the unit holds during the loop. It starts empty because the old dayparts are
    // gone, and each daypart joins it only after its own add succeeded.
    std::vector<DaypartInfo> added;
    for (const DaypartInfo& d : wanted) {
        if (const auto failure = addDaypartWithScripts(link, d, added)) return failure;
        added.push_back(d);
    }
    c.out.line(std::string("restored ") + backup_file::kSchedule);
    return std::nullopt;
}

// The script set is converted as a whole before writeTriggerScripts is called, so a damaged file
// changes no trigger. An empty text from that call means success.
std::optional<CtlFailure> restoreTriggers(CommandContext& c, const QDir& dir) {
    std::string error;
    const auto json = jsonFile(dir, backup_file::kTriggers, error);
    if (!json) return CtlFailure{exit_status::Failed, "restore: " + error};
    const auto set = triggerScriptsOfJson((*json)["triggers"].toArray());
    if (!set) return CtlFailure{exit_status::Failed, std::string("restore: ") + backup_file::kTriggers + " is damaged"};
    const std::string messages = writeTriggerScripts(c.session, *set);
    if (!messages.empty()) return CtlFailure{exit_status::Failed, "restore triggers: " + messages};
    c.out.line(std::string("restored ") + backup_file::kTriggers);
    return std::nullopt;
}

// Checks come in a fixed order before anything is sent: the arguments, the confirmation, the
// manifest, then the files the chosen parts need. A new check belongs above the first restore
// call.
int runRestore(CommandContext& c) {
    // The command word itself counts, so "restore DIR" has two words.
    if (c.line.words.size() != 2) return c.usage("restore needs the backup folder");
    const auto only = c.line.value("--only");
    if (only && std::find(kParts.begin(), kParts.end(), *only) == kParts.end())
        return c.usage("--only takes presets, system, schedule or triggers");
    if (!c.confirmed())
        return c.out.fail({exit_status::NeedsConfirmation,
                           "restore replaces the unit's presets, system settings, schedule and trigger scripts; "
                           "repeat with --confirm"});
    const QDir dir(QString::fromStdString(c.line.word(1)));
    std::string error;
    const auto manifest = readCheckedManifest(dir.path(), error);
    if (!manifest) return c.out.fail({exit_status::Failed, "restore: " + error});
    const auto wants = [&only](const char* part) { return !only || *only == part; };
    // Presets are left out on purpose of this table: restorePresets goes by what the manifest
    // lists and needs no particular file.
    const std::array<std::pair<const char*, const char*>, 3> required = {
        {{"system", backup_file::kSystem}, {"schedule", backup_file::kSchedule}, {"triggers", backup_file::kTriggers}}};
    // Only the chosen parts count: with "--only system" a backup without a schedule file still
    // passes.
    for (const auto& [part, file] : required)
        if (wants(part) && !listed(*manifest, file))
            return c.out.fail({exit_status::Failed, std::string("restore: the backup holds no ") + file});

    // The first failure keeps the later parts from running, while parts already restored stay in
    // the unit. Presets go before the schedule because restoreSchedule finds its presets by name
    // in the unit's list, which may need the user presets just restored.
    std::optional<CtlFailure> failure;
    if (wants("presets")) failure = restorePresets(c, dir, *manifest);
    if (!failure && wants("system") && !c.interrupted()) failure = restoreSystem(c, dir);
    if (!failure && wants("schedule") && !c.interrupted()) failure = restoreSchedule(c, dir);
    if (!failure && wants("triggers") && !c.interrupted()) failure = restoreTriggers(c, dir);
    if (failure) return c.out.fail(*failure);
    c.out.object(
        {{"command", "restore"}, {"folder", dir.path()}, {"only", only ? QString::fromStdString(*only) : "all"}});
    return exit_status::Ok;
}

} // namespace

const CommandEntry kRestoreCommand{"restore", "restore DIR [--only presets|system|schedule|triggers] --confirm",
                                   "Puts a backup folder back into the unit: the user presets of the backup (each\n"
                                   "saved), then the preset that was on air, the system settings, the daypart\n"
                                   "schedule (the unit's present dayparts are removed first) and the trigger\n"
                                   "scripts; --only restores one part. Every file is checked against the\n"
                                   "manifest's SHA-256 first: a missing or changed file refuses the restore before\n"
                                   "anything is sent. Only with --confirm.",
                                   nullptr, runRestore};

} // namespace tarvo::ctl
