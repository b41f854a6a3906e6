// "backup DIR": the unit's presets, system settings, schedule and trigger
// scripts in a folder, with a manifest of checksums.
#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>

#include "ctl/backup_manifest.h"
#include "ctl/command_context.h"
#include "ctl/command_entry.h"
#include "ctl/ctl_document_ui.h"
#include "ctl/exit_status.h"
#include "ctl/preset_walk.h"
#include "ctl/schedule_facts.h"
#include "ctl/trigger_facts.h"
#include "ctl/unit_facts.h"
#include "ctl/unit_session.h"
#include "documents/file_preset.h"
#include "documents/preset_file.h"
#include "documents/system_file.h"
#include "link/link.h"
#include "printing/print_rows.h"

namespace tarvo::ctl {
namespace {

// Writes the files of one backup and collects the name and SHA-256 of each. json, document and
// presetFile all end in noted, so a file enters the list only after it was written and read back.
// manifest writes that list and so has to be called last. The writing methods return nothing on
// success, otherwise the failure to report.
class BackupWriter {
public:
    BackupWriter(CommandContext& c, QString folder) : c_(c), dir_(std::move(folder)) {}

    std::optional<CtlFailure> json(const char* name, const QJsonDocument& doc) {
        std::string error;
        if (!writeWholeFile(dir_.filePath(name), doc.toJson(QJsonDocument::Indented), error))
            return CtlFailure{exit_status::Failed, "backup: " + error};
        return noted(name);
    }

    // A preset file or a system file, written by the documents library.
    template <class Save>
    std::optional<CtlFailure> document(const std::string& name, Save save) {
        // What save returns is not looked at: trouble shows as messages collected by this ui. A
        // single message makes the step fail, and the first one becomes the error text.
        CtlDocumentUi ui(&c_.session, false);
        save(ui, dir_.filePath(QString::fromStdString(name)).toStdString());
        if (!ui.messages().empty()) return CtlFailure{exit_status::Failed, "backup: " + ui.messages().front()};
        return noted(name);
    }

    std::optional<CtlFailure> presetFile(const std::string& name) {
        return document(name, [this](CtlDocumentUi& ui, const std::string& path) {
            // No preset number is passed on: what gets saved is the preset the unit is running, so
            // the caller has to put the wanted one on air first.
            FilePreset none;
            PresetFile(c_.session.panel(), none, ui).savePresetFile(path);
        });
    }

    std::optional<CtlFailure> manifest() {
        const UnitVersion v = unitVersionOf(&c_.session.link());
        BackupManifest m{c_.session.label(), v.style, releaseText(c_.session.link()),
                         QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString(), checksums_};
        std::string error;
        if (!writeWholeFile(dir_.filePath(backup_file::kManifest), QJsonDocument(manifestJson(m)).toJson(), error))
            return CtlFailure{exit_status::Failed, "backup: " + error};
        // The manifest does not go through noted, since a file cannot contain its own checksum.
        return std::nullopt;
    }

    const std::vector<std::pair<std::string, std::string>>& files() const { return checksums_; }

private:
    std::optional<CtlFailure> noted(const std::string& name) {
        // The digest is taken from the file on disk, not from bytes in memory, so it also covers
        // files the documents library wrote itself.
        const auto digest = fileSha256(dir_.filePath(QString::fromStdString(name)));
        if (!digest) return CtlFailure{exit_status::Failed, "backup: cannot read back " + name};
        checksums_.emplace_back(name, *digest);
        return std::nullopt;
    }

    CommandContext& c_;
    QDir dir_;
    std::vector<std::pair<std::string, std::string>> checksums_;
};

// The path is relative to the backup folder and also serves as the name in the manifest: preset 12
// gives "presets/12.prs".
std::string userPresetFile(int number) {
    return std::string(backup_file::kUserPresetFolder) + "/" + std::to_string(number) + ".prs";
}

// Every user preset in turn, then the original back on air.
std::optional<CtlFailure> backUpUserPresets(CommandContext& c, BackupWriter& writer, const PresetFacts& facts) {
    std::optional<CtlFailure> failure;
    for (const PresetFact& p : facts.presets) {
        if (!p.user) continue;
        // An interrupt leaves the loop without a failure. The original preset is still put back
        // below, and runBackup then skips the manifest and returns Interrupted.
        if (c.interrupted()) break;
        failure = putOnAir(c.session, p.number, p.name);
        if (failure && failure->status == exit_status::UnitRefused) {
            // A preset whose algorithm the unit's card lacks cannot go on air.
            c.out.note("backup: preset " + std::to_string(p.number) + " " + p.name + " left out: " + failure->message);
            // Cleared so that a refusal of the last preset is not returned as the failure of the
            // whole walk. A failure with another status ends the loop.
            failure.reset();
            continue;
        }
        if (!failure) failure = writer.presetFile(userPresetFile(p.number));
        if (failure) break;
    }
    // Reached on every way out of the loop, also after a failure or an interrupt, so the unit is
    // not left on another preset without an attempt to restore it.
    const auto back = putOnAir(c.session, facts.onAir.number, facts.onAir.name);
    // The first failure is the one reported; one from putting the original back shows only when
    // the walk itself had none.
    return failure ? failure : back;
}

// Makes the checks that can refuse the run before it creates a folder, then writes file after
// file. The first failure skips all later steps, and the files already written stay in the folder
// without a manifest.
int runBackup(CommandContext& c) {
    // The words include the command itself, so "backup DIR" makes two and the folder is word 1.
    if (c.line.words.size() != 2) return c.usage("backup needs the folder to write");
    const bool allPresets = c.line.has("--all-presets");
    if (allPresets && !c.confirmed())
        return c.out.fail({exit_status::NeedsConfirmation,
                           "backup --all-presets puts every user preset on air in turn; repeat with --confirm "
                           "(only for a unit off air)"});
    const QString folder = QString::fromStdString(c.line.word(1));
    const QDir dir(folder);
    // A folder with content is refused, so files of an earlier backup cannot mix with the new
    // ones. One that does not exist yet is made further down.
    if (dir.exists() && !dir.isEmpty())
        return c.out.fail({exit_status::Failed, "backup: " + c.line.word(1) + " is not empty"});
    // Asked before the folder is made, so a time-out here leaves nothing on disk. The answer also
    // holds the preset on air, which backUpUserPresets needs to put it back.
    const auto facts = presetFacts(c.session);
    if (!facts) return c.out.fail({exit_status::Timeout, "backup: the unit sent no preset list in time"});
    if (allPresets)
        if (const auto failure = refuseUnsavedChanges(c.session, facts->onAir.number, "backup --all-presets"))
            return c.out.fail(*failure);
    // mkpath also succeeds for a folder that already exists, so an empty one is accepted. The
    // subfolder is made only when user presets will go into it.
    if (!QDir().mkpath(folder) || (allPresets && !QDir(folder).mkpath(backup_file::kUserPresetFolder)))
        return c.out.fail({exit_status::Failed, "backup: cannot make the folder " + c.line.word(1)});

    BackupWriter writer(c, folder);
    std::optional<CtlFailure> failure = writer.presetFile(backup_file::kOnAirPreset);
    if (!failure) {
        QJsonArray list;
        for (const PresetFact& p : facts->presets) {
            QJsonObject entry = presetJson(p);
            list.append(entry);
        }
        failure = writer.json(backup_file::kPresetList,
                              QJsonDocument(QJsonObject{{"onAir", presetJson(facts->onAir)}, {"presets", list}}));
    }
    if (!failure)
        failure = writer.document(backup_file::kSystem, [&c](CtlDocumentUi& ui, const std::string& path) {
            SystemFile(c.session.panel(), ui).saveSystemFile(path);
        });
    if (!failure) {
        const auto schedule = scheduleFacts(c.session);
        if (!schedule) {
            failure = CtlFailure{exit_status::Timeout, "backup: the unit sent no schedule in time"};
        } else {
            QJsonArray dayparts;
            for (const DaypartInfo& d : *schedule) {
                std::string name;
                // A daypart whose preset number is 0 or less is not looked up and is written with
                // an empty name.
                if (d.preset > 0) c.session.link().presetEntry(d.preset, &name, nullptr);
                dayparts.append(daypartJson(d, name));
            }
            failure = writer.json(backup_file::kSchedule, QJsonDocument(QJsonObject{{"schedule", dayparts}}));
        }
    }
    if (!failure) {
        const auto triggers = readTriggerScripts(c.session);
        failure = triggers ? writer.json(backup_file::kTriggers,
                                         QJsonDocument(QJsonObject{{"triggers", triggerScriptsJson(*triggers)}}))
                           : CtlFailure{exit_status::Timeout, "backup: the unit sent no trigger scripts in time"};
    }
    // Comes after the other unit data, so that all of it is read while the original preset is
    // still on air.
    if (!failure && allPresets) failure = backUpUserPresets(c, writer, *facts);
    // An interrupted run gets no manifest, so a partial set of files is not listed as a finished
    // backup.
    if (!failure && !c.interrupted()) failure = writer.manifest();
    if (failure) return c.out.fail(*failure);
    if (c.interrupted()) return exit_status::Interrupted;

    QJsonArray files;
    // Lists the files that have a checksum, in the order they were written; the manifest itself is
    // not among them.
    for (const auto& [name, digest] : writer.files()) {
        files.append(QString::fromStdString(name));
        c.out.line(name);
    }
    c.out.object({{"command", "backup"}, {"folder", folder}, {"files", files}});
    return exit_status::Ok;
}

} // namespace

const CommandEntry kBackupCommand{"backup", "backup DIR [--all-presets --confirm]",
                                  "Writes into the new or empty folder DIR: the preset on air as a preset file\n"
                                  "(preset.prs), the preset list (presets.json), the system settings (system.sya),\n"
                                  "the daypart schedule with its scripts (schedule.json), the trigger scripts\n"
                                  "(triggers.json) and manifest.json (unit, style, version, date and the SHA-256\n"
                                  "of every file).\n"
                                  "--all-presets --confirm also writes every user preset (presets/N.prs). Each is\n"
                                  "put ON AIR in turn and the original preset is put back at the end: use it only\n"
                                  "for a unit that is off air. It is refused while the running preset has\n"
                                  "unsaved changes.",
                                  nullptr, runBackup};

} // namespace tarvo::ctl
