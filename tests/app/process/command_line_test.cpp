#include <signal.h>

#include <QFile>
#include <QProcess>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/process/support/remote_process.h"
#include "connection/connection_database.h"
#include "support/sim_process.h"
#include "support/temp_folder.h"

namespace tarvo {
namespace {

using testing::RemoteProcess;
using testing::SimProcess;
using testing::TempFolder;

// What a run of the program that ends by itself gave.
struct Ended {
    bool finished = false;
    int exitCode = -1;
    std::string out, err;
};

// Runs the program in the private folder of remote (its settings, data and
// working folder) with args, waiting for it to end.
Ended runToEnd(const RemoteProcess& remote, const QStringList& args) {
    QProcess program;
    program.setProcessEnvironment(remote.environment());
    program.setWorkingDirectory(QString::fromStdString(remote.workingFolder()));
    program.start(TARVO_REMOTE_PATH, args);
    Ended ended;
    ended.finished = program.waitForFinished(60000);
    if (!ended.finished) {
        program.kill();
        program.waitForFinished(10000);
    }
    ended.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    ended.out = program.readAllStandardOutput().toStdString();
    ended.err = program.readAllStandardError().toStdString();
    return ended;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct TextCase {
    const char* what;
    QStringList args;
    int exitCode;
    std::vector<std::string> inOut, inErr;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.what; }

class TextCommands : public ::testing::TestWithParam<TextCase> {};

// Help, version and every bad command line end at once, without a window;
// Qt's own options are not taken from the user's arguments.
TEST_P(TextCommands, PrintAndEndWithTheirStatus) {
    testing::coreApp();
    RemoteProcess remote;
    const TextCase& c = GetParam();
    const Ended ended = runToEnd(remote, c.args);
    ASSERT_TRUE(ended.finished);
    EXPECT_EQ(ended.exitCode, c.exitCode) << ended.err;
    for (const std::string& part : c.inOut) EXPECT_TRUE(contains(ended.out, part)) << part << " in\n" << ended.out;
    for (const std::string& part : c.inErr) EXPECT_TRUE(contains(ended.err, part)) << part << " in\n" << ended.err;
    if (c.exitCode == 2) {
        EXPECT_TRUE(ended.out.empty()) << ended.out;
    }
}

const std::string kUsage = "Usage:";

INSTANTIATE_TEST_SUITE_P(
    , TextCommands,
    ::testing::Values(
        TextCase{"help",
                 {"--help"},
                 0,
                 {kUsage, "--connect <NAME>", "--list", "--connections <FILE>", "--profile <NAME>", "--demo",
                  "--verbose", "--version", "password is \"tarvo\"", "TARVO_LOG", "Tarvo/connect.dat"},
                 {}},
        TextCase{"version", {"--version"}, 0, {"tarvo-remote " TARVO_VERSION "\n"}, {}},
        TextCase{"unknown option", {"--bogus"}, 2, {}, {"Unknown option 'bogus'", kUsage}},
        TextCase{"Qt's reverse", {"-reverse"}, 2, {}, {"Unknown option 'reverse'", kUsage}},
        TextCase{"Qt's platform", {"-platform", "minimal"}, 2, {}, {"Unknown option 'platform'"}},
        TextCase{"Qt's style", {"-style=fusion"}, 2, {}, {"Unknown option 'style'"}},
        TextCase{"a second file", {"a.prs", "b.prs"}, 2, {}, {"Unexpected argument: b.prs"}},
        TextCase{"a file with --connect", {"a.prs", "--connect", "Studio"}, 2, {}, {"takes no --connect"}},
        TextCase{"a value missing", {"--connect"}, 2, {}, {"Missing value after '--connect'"}},
        TextCase{"a profile outside the settings folder", {"--profile", "../other"}, 2, {}, {"Not a profile name"}},
        TextCase{"a profile that is a hidden file", {"--profile", ".hidden"}, 2, {}, {"Not a profile name"}},
        TextCase{"demo with a connection", {"--demo", "--connect", "A"}, 2, {}, {"--demo brings its own"}},
        TextCase{"list with demo", {"--list", "--demo"}, 2, {}, {"--demo"}},
        TextCase{"two connects", {"--connect", "A", "--connect", "B"}, 2, {}, {"more than once"}}),
    [](const ::testing::TestParamInfo<TextCase>& info) {
        std::string name = info.param.what;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

void writeConnections(const std::string& path) {
    ConnectionDatabase db;
    db.add("Studio A", "", "", 1, true, "10.0.0.5:2323", "");
    db.add("Cable", "5551234", "", 2, false, "", "");
    db.add("Studio \xB5", "", "", 3, false, "", "");
    ASSERT_TRUE(db.save(path).ok);
}

TEST(ListCommand, PrintsTheNamedFilesEntriesWithTheirTargets) {
    testing::coreApp();
    RemoteProcess remote;
    const std::string file = remote.folder().file("units.dat");
    writeConnections(file);
    const Ended ended = runToEnd(remote, {"--list", "--connections", QString::fromStdString(file)});
    EXPECT_EQ(ended.exitCode, 0) << ended.err;
    EXPECT_EQ(ended.out, "Studio A\ttcp://10.0.0.5:2323\nCable\t5551234@com2:\nStudio \xC2\xB5\tcom3:\n");
}

TEST(ListCommand, BeforeTheImportListsTheWorkingFoldersFileAndLeavesBothPlacesAlone) {
    testing::coreApp();
    RemoteProcess remote;
    const std::string old = remote.workingFolder() + "/connect.dat";
    writeConnections(old);
    const Ended ended = runToEnd(remote, {"--list"});
    EXPECT_EQ(ended.exitCode, 0) << ended.err;
    EXPECT_TRUE(contains(ended.out, "Cable\t5551234@com2:\n")) << ended.out;
    EXPECT_FALSE(std::filesystem::exists(remote.connectionFile()));

    std::filesystem::remove(old);
    const Ended none = runToEnd(remote, {"--list"});
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_TRUE(none.out.empty());
    EXPECT_TRUE(contains(none.err, remote.connectionFile() + " does not exist")) << none.err;
}

TEST(ConnectCommand, ANameThatIsNotSavedEndsAtOnceNamingTheFile) {
    testing::coreApp();
    RemoteProcess remote;
    writeConnections(remote.folder().file("units.dat"));
    const Ended ended = runToEnd(
        remote, {"--connect", "Studio B", "--connections", QString::fromStdString(remote.folder().file("units.dat"))});
    ASSERT_TRUE(ended.finished);
    EXPECT_EQ(ended.exitCode, 1);
    EXPECT_TRUE(
        contains(ended.err, "No saved connection is named \"Studio B\" in " + remote.folder().file("units.dat")))
        << ended.err;
}

// The named connection is made at start-up although the settings' Last
// Connection names another one, and the profile keeps its own settings.
TEST(ConnectCommand, ConnectsToTheNamedUnitAndTheProfileKeepsItsOwnLastConnection) {
    if (!testing::inPrivateKeyring()) GTEST_SKIP() << "run inside scripts/with-keyring.sh";
    testing::coreApp();
    SimProcess unit;
    ASSERT_TRUE(unit.started());
    RemoteProcess remote;
    ASSERT_TRUE(remote.saveConnection(unit.address(), "tarvo")) << remote.output();
    const std::string defaultSettings = "Auto%20Connect=1\nLast%20Connection=Elsewhere\n";
    remote.writeSettings(defaultSettings);
    remote.writeSettings("Auto%20Connect=1\nLast%20Connection=Elsewhere\n", "studio");
    ASSERT_TRUE(remote.start({"--connect", RemoteProcess::kConnectionName, "--profile", "studio"}));
    ASSERT_TRUE(testing::waitUntil([&] { return unit.hasReceived("presetinfo on"); }, 90000)) << remote.output();
    // The session is up once the unit's answers are handled: the profile's
    // settings then name the connection.
    ASSERT_TRUE(testing::waitUntil(
        [&] { return contains(TempFolder::read(remote.settingsFile("studio")), RemoteProcess::kConnectionName); },
        30000))
        << TempFolder::read(remote.settingsFile("studio"));
    ASSERT_EQ(::kill(static_cast<pid_t>(remote.pid()), SIGTERM), 0);
    ASSERT_TRUE(remote.waitForExit(90000)) << remote.output();
    EXPECT_EQ(remote.exitCode(), 0) << remote.output();
    EXPECT_EQ(TempFolder::read(remote.settingsFile()), "[General]\n" + defaultSettings);
}

// An installed copy tried without hardware: the demo's own unit, connected
// at start-up; the support log says so.
TEST(DemoCommand, StartsTheSimulatedUnitAndConnectsToIt) {
    testing::coreApp();
    RemoteProcess remote;
    const std::string log = remote.folder().file("support.log");
    remote.setVariable("TARVO_LOG", QString::fromStdString(log));
    ASSERT_TRUE(remote.start({"--demo"}));
    ASSERT_TRUE(
        testing::waitUntil([&] { return contains(TempFolder::read(log), "connected: tcp://127.0.0.1:"); }, 90000))
        << remote.output() << TempFolder::read(log);
    ASSERT_EQ(::kill(static_cast<pid_t>(remote.pid()), SIGTERM), 0);
    ASSERT_TRUE(remote.waitForExit(90000)) << remote.output();
    EXPECT_EQ(remote.exitCode(), 0) << remote.output();
    // Nothing of the demo is left in the user's places.
    EXPECT_FALSE(std::filesystem::exists(remote.connectionFile()));
    EXPECT_FALSE(std::filesystem::exists(remote.folder().file("work/connect.dat")));
}

} // namespace
} // namespace tarvo
