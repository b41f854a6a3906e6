// backup, restore and diff against the simulated unit: what the folder
// holds, what the manifest vouches for, what a restore puts back, and the
// refusals that leave the unit as it was.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "ctl/exit_status.h"
#include "ctl/support/ctl_run.h"
#include "support/sim_process.h"
#include "support/temp_folder.h"

namespace tarvo::testing {
namespace {

namespace status = ctl::exit_status;
// Given to both the simulated unit and the tool, so that the login succeeds.
constexpr const char* kBackupPassword = "Ctl-Backup-6";

// Text that is not valid JSON gives an empty object, so the tests then fail on missing keys.
QJsonObject manifestOf(const std::string& folder) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(TempFolder::read(folder + "/manifest.json"))).object();
}

// Each test has its own simulated unit, so the counts of received lines cover just that test's
// commands. Those counts show what was really sent, which the tool's own output cannot prove.
class CtlBackupTest : public ::testing::Test {
protected:
    // Runs the tool against the simulated unit. Plain runCtl gives it no target, which is enough
    // to compare files.
    CtlRun ctl(std::vector<std::string> args) { return runCtlOn(sim_.target(), kBackupPassword, std::move(args)); }
    std::string backup(const std::string& name, std::vector<std::string> extra = {}) {
        const std::string dir = folder_.file(name);
        std::vector<std::string> args = {"backup", dir};
        args.insert(args.end(), extra.begin(), extra.end());
        const CtlRun run = ctl(args);
        // EXPECT rather than ASSERT, as ASSERT cannot be used in a function that returns a value.
        // After a failed backup the test goes on with the path.
        EXPECT_EQ(run.status, status::Ok) << run.err;
        return dir;
    }
    SimProcess sim_{{"--password", kBackupPassword}};
    TempFolder folder_;
};

TEST_F(CtlBackupTest, ManifestVouchesForEveryFile) {
    ASSERT_TRUE(sim_.started());
    const std::string dir = backup("b");
    const QJsonObject manifest = manifestOf(dir);
    EXPECT_EQ(manifest["style"].toString(), "FM7.5");
    EXPECT_FALSE(manifest["date"].toString().isEmpty());
    EXPECT_FALSE(manifest["version"].toString().isEmpty());
    // Maps each file name to its SHA-256 in lower-case hex. The sums are worked out again here
    // from the bytes on disk.
    const QJsonObject sums = manifest["sha256"].toObject();
    for (const char* name : {"preset.prs", "presets.json", "system.sya", "schedule.json", "triggers.json"}) {
        ASSERT_TRUE(sums.contains(name)) << name;
        const QByteArray bytes = QByteArray::fromStdString(TempFolder::read(dir + "/" + name));
        EXPECT_EQ(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(), sums[name].toString().toLatin1())
            << name;
    }
    EXPECT_NE(TempFolder::read(dir + "/schedule.json").find("syspara 36 0"), std::string::npos)
        << "the daypart scripts are missing";
    EXPECT_NE(TempFolder::read(dir + "/triggers.json").find("preset 7"), std::string::npos)
        << "the trigger scripts are missing";
    EXPECT_FALSE(std::filesystem::exists(dir + "/presets")) << "user presets without --all-presets";
    // Selecting a preset changes what is on air, so a plain backup must not send a single such
    // line.
    EXPECT_EQ(sim_.receivedStartingWith("preset "), 0u) << "a backup without --all-presets changed the preset on air";

    // The folder now holds the first backup; a second one must not mix its files with those.
    const CtlRun again = ctl({"backup", dir});
    EXPECT_EQ(again.status, status::Failed) << "a backup into a folder that is not empty";
}

TEST_F(CtlBackupTest, AllPresetsOnlyWithConfirmAndTheOriginalBackOnAir) {
    ASSERT_TRUE(sim_.started());
    CtlRun run = ctl({"backup", folder_.file("unconfirmed"), "--all-presets"});
    EXPECT_EQ(run.status, status::NeedsConfirmation) << run.err;
    // The refusal comes before the folder is made, so nothing is left to clean up.
    EXPECT_FALSE(std::filesystem::exists(folder_.file("unconfirmed")));

    const std::string dir = backup("all", {"--all-presets", "--confirm"});
    EXPECT_TRUE(std::filesystem::exists(dir + "/presets/11.prs"));
    EXPECT_TRUE(std::filesystem::exists(dir + "/presets/12.prs"));
    EXPECT_TRUE(manifestOf(dir)["sha256"].toObject().contains("presets/12.prs"));
    run = ctl({"--json", "status"});
    // Saving every preset puts other presets on air, so the one that was running, "Rock", has to
    // be selected again at the end.
    EXPECT_NE(run.out.find("\"name\":\"Rock\""), std::string::npos) << "the original preset is not back: " << run.out;

    // Each file holds its own preset's values, as a save of it on air in a session of its own.
    ASSERT_EQ(ctl({"preset", "select", "Morning Drive", "--confirm"}).status, status::Ok);
    // A reference saved outside the backup run. It must match 11.prs, so the backup did not save
    // one preset's values under another's number.
    const std::string alone = folder_.file("alone.prs");
    ASSERT_EQ(ctl({"file", "save-preset", alone}).status, status::Ok);
    run = runCtl({"diff", alone, dir + "/presets/11.prs"});
    EXPECT_EQ(run.status, status::Ok) << run.err;
    EXPECT_EQ(run.out, "");
    // Guards the comparison above: if the same values had been written to both files, the first
    // check alone could pass.
    run = runCtl({"diff", alone, dir + "/presets/12.prs"});
    EXPECT_NE(run.out, "") << "two user presets saved alike";
}

TEST_F(CtlBackupTest, AllPresetsRefusedWithUnsavedChanges) {
    ASSERT_TRUE(sim_.started());
    // Leaves the running preset changed but not saved. Going through the presets would lose that
    // change, so the backup has to refuse, even with --confirm.
    ASSERT_EQ(ctl({"set", "Clipper Drive", "+1.0dB"}).status, status::Ok);
    const CtlRun run = ctl({"backup", folder_.file("b"), "--all-presets", "--confirm"});
    EXPECT_EQ(run.status, status::UnitRefused) << run.err;
    EXPECT_NE(run.err.find("unsaved changes"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(folder_.file("b")));
    const auto lines = sim_.receivedLines();
    // The unit asks before it drops changes. A "y" among the received lines would mean the tool
    // had agreed on the user's behalf.
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "y"), lines.end()) << "the unit's question was answered";
}

TEST_F(CtlBackupTest, RestorePutsTheScheduleAndValuesBack) {
    ASSERT_TRUE(sim_.started());
    const std::string dir = backup("b");
    // One change to the schedule and one to the values, so that the restore has something to put
    // back in each.
    ASSERT_EQ(ctl({"schedule", "remove", "1"}).status, status::Ok);
    ASSERT_EQ(ctl({"set", "Clipper Drive", "+3.0dB"}).status, status::Ok);

    CtlRun run = ctl({"restore", dir});
    EXPECT_EQ(run.status, status::NeedsConfirmation) << run.err;
    run = ctl({"restore", dir, "--confirm"});
    ASSERT_EQ(run.status, status::Ok) << run.err;
    run = ctl({"--json", "schedule", "list"});
    EXPECT_NE(run.out.find("\"presetName\":\"Morning Drive\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("syspara 36 0"), std::string::npos) << "the daypart's script is not back: " << run.out;
    // Compares the backup with the running unit; empty output means that no value differs.
    run = ctl({"diff", dir, "unit"});
    EXPECT_EQ(run.status, status::Ok) << run.err;
    EXPECT_EQ(run.out, "") << "the running preset differs from the backup";
}

TEST_F(CtlBackupTest, RestoreOfOnePartSendsOnlyThatPart) {
    ASSERT_TRUE(sim_.started());
    const std::string dir = backup("b");
    const CtlRun run = ctl({"restore", dir, "--only", "schedule", "--confirm"});
    ASSERT_EQ(run.status, status::Ok) << run.err;
    // The schedule is sent as partadd lines. The zero counts below show that preset and system
    // values stayed out of it; they look at how a line starts, so a syspara inside a daypart's
    // script does not count.
    EXPECT_GT(sim_.receivedStartingWith("partadd "), 0u);
    EXPECT_EQ(sim_.receivedStartingWith("para "), 0u);
    EXPECT_EQ(sim_.receivedStartingWith("syspara "), 0u);
    // An unknown part is a usage error, and --confirm does not change that.
    EXPECT_EQ(ctl({"restore", dir, "--only", "everything", "--confirm"}).status, status::Usage);
}

TEST_F(CtlBackupTest, TriggerRestoreSendsTheLinesThatDiffer) {
    ASSERT_TRUE(sim_.started());
    const std::string dir = backup("b");
    // The backup edited as a user would, its checksum made to match.
    std::string triggers = TempFolder::read(dir + "/triggers.json");
    // Searched with its quotes, which makes it 10 characters long, the length the replace below
    // relies on.
    const size_t at = triggers.find("\"preset 7\"");
    ASSERT_NE(at, std::string::npos) << triggers;
    triggers.replace(at, 10, "\"preset 4\"");
    TempFolder::write(dir + "/triggers.json", triggers);
    QJsonObject manifest = manifestOf(dir);
    QJsonObject sums = manifest["sha256"].toObject();
    // Without a matching sum the restore would refuse the edited file. toObject() returned a copy,
    // so the sums have to be put back into the manifest afterwards.
    sums["triggers.json"] = QString::fromLatin1(
        QCryptographicHash::hash(QByteArray::fromStdString(triggers), QCryptographicHash::Sha256).toHex());
    manifest["sha256"] = sums;
    TempFolder::write(dir + "/manifest.json", QJsonDocument(manifest).toJson().toStdString());

    const CtlRun run = ctl({"restore", dir, "--only", "triggers", "--confirm"});
    ASSERT_EQ(run.status, status::Ok) << run.err;
    // Just one line differs from what the unit has, so just one is sent; trigger lines that
    // already match are left out.
    EXPECT_EQ(sim_.receivedStartingWith("trigger 9 1 preset 4"), 1u) << "trigger #1's HIGH line was not sent";
    EXPECT_EQ(sim_.receivedStartingWith("trigger 1 1 "), 0u) << "an unchanged line was sent";
    // A new backup reads the triggers back from the unit, which shows that the line was not only
    // sent but taken.
    const std::string after = backup("after");
    EXPECT_NE(TempFolder::read(after + "/triggers.json").find("preset 4"), std::string::npos);
}

TEST_F(CtlBackupTest, ScheduleRestoreNeedingAMissingPresetLeavesTheScheduleAlone) {
    ASSERT_TRUE(sim_.started());
    const std::string dir = backup("b");
    // The backed-up schedule names this preset. The restore has to notice that before it removes
    // the unit's dayparts, or a failure halfway would leave the unit without its schedule.
    ASSERT_EQ(ctl({"preset", "delete", "Morning Drive", "--confirm"}).status, status::Ok);
    const CtlRun run = ctl({"restore", dir, "--only", "schedule", "--confirm"});
    EXPECT_EQ(run.status, status::Failed) << run.err;
    EXPECT_NE(run.err.find("Morning Drive"), std::string::npos) << run.err;
    EXPECT_EQ(sim_.receivedStartingWith("partremove"), 0u) << "the unit's dayparts were removed";
}

TEST_F(CtlBackupTest, ChangedOrMissingFilesRefuseTheRestoreBeforeAnythingIsSent) {
    ASSERT_TRUE(sim_.started());
    const std::string dir = backup("b");
    // One added byte breaks the checksum, one listed file is missing, and in the last case the
    // manifest itself is gone.
    const std::vector<std::function<void(const std::string&)>> damages = {
        [](const std::string& d) { TempFolder::write(d + "/system.sya", TempFolder::read(d + "/system.sya") + "x"); },
        [](const std::string& d) { std::filesystem::remove(d + "/schedule.json"); },
        [](const std::string& d) { std::filesystem::remove(d + "/manifest.json"); },
    };
    for (size_t i = 0; i < damages.size(); ++i) {
        // Each damage gets a fresh copy; on a shared folder the first one would already explain
        // the later refusals.
        const std::string copy = folder_.file("copy" + std::to_string(i));
        std::filesystem::copy(dir, copy, std::filesystem::copy_options::recursive);
        damages[i](copy);
        const CtlRun run = ctl({"restore", copy, "--confirm"});
        EXPECT_EQ(run.status, status::Failed) << i << ": " << run.err;
    }
    // Counted after the three runs, so none of them may have sent a value or removed a daypart
    // before it failed.
    EXPECT_EQ(sim_.receivedStartingWith("para "), 0u);
    EXPECT_EQ(sim_.receivedStartingWith("syspara "), 0u);
    EXPECT_EQ(sim_.receivedStartingWith("partremove"), 0u);
}

TEST_F(CtlBackupTest, DiffNamesEachDifferenceByCaptionAndLabel) {
    ASSERT_TRUE(sim_.started());
    ASSERT_EQ(ctl({"set", "Clipper Drive", "-1.0dB"}).status, status::Ok);
    const std::string a = folder_.file("a.prs");
    ASSERT_EQ(ctl({"file", "save-preset", a}).status, status::Ok);
    ASSERT_EQ(ctl({"set", "Clipper Drive", "+0.5dB"}).status, status::Ok);
    const std::string b = folder_.file("b.prs");
    ASSERT_EQ(ctl({"file", "save-preset", b}).status, status::Ok);

    CtlRun run = runCtl({"diff", a, b});
    EXPECT_EQ(run.status, status::Ok) << run.err;
    // The caption, then the first file's value and the second's. A difference is not a failure:
    // the status is Ok, so a script has to look at the output.
    EXPECT_EQ(run.out, "Clipper Drive: -1.0dB \u2192 +0.5dB\n");
    run = runCtl({"--json", "diff", a, a});
    EXPECT_NE(run.out.find("\"count\":0"), std::string::npos) << run.out;
    // The unit still runs with the +0.5dB set before the second save, so it differs from the first
    // file just as that save does.
    run = ctl({"diff", a, "unit"});
    EXPECT_EQ(run.out, "Clipper Drive: -1.0dB \u2192 +0.5dB\n") << run.err;
    run = runCtl({"diff", a, folder_.file("missing.prs")});
    EXPECT_EQ(run.status, status::Failed);
}

} // namespace
} // namespace tarvo::testing
