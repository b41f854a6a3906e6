/*
 * Runs the connection commands against a real file in a temporary folder, with fakes for the
 * dialogs, the session and the credential store. A test prepares the file, the settings and the
 * dialog answers, calls a command, and then checks the messages shown, the names listed, the
 * number of session opens or the database. The fixture wires one set of objects per test, so state
 * carries over from one command to the next inside a test, and several tests clear the recorded
 * messages between steps for that reason.
 */
#include "connection/connection_commands.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "connection/connect_flow.h"
#include "connection/connection_dialogs.h"
#include "connection/connection_file.h"
#include "connection/saved_connections.h"
#include "support/fake_connect.h"
#include "support/memory_credential_store.h"
#include "support/temp_folder.h"
#include "support/text_settings.h"
#include "platform/settings_store.h"

namespace tarvo {
namespace {

using testing::TempFolder;

struct Shown {
    std::string text, caption;
    bool ownerless;
    bool operator==(const Shown&) const = default;
};

// Plays the user: choose and edit hold answers given in advance, while shown, listed and
// lastPasswordsKept record what the commands passed in. Messages pile up in shown until a test
// clears it, whereas listed is replaced at each runSelect.
class FakeDialogs final : public ConnectionDialogs {
public:
    std::vector<Shown> shown;
    std::vector<std::string> listed;
    std::string choose;                            // empty: Cancel
    std::function<void(ConnectionDatabase&)> edit; // null: Cancel
    bool lastPasswordsKept = true;

    void runSelect(const ConnectionDatabase& db, const std::function<void(const std::string&)>& connect) override {
        listed.clear();
        for (const ConnectionEntry& e : db.entries()) listed.push_back(e.name);
        // The callback runs inside runSelect, so the connection attempt happens before this call
        // returns to the command.
        if (!choose.empty()) connect(choose);
    }
    std::unique_ptr<ConnectionDatabase> runEdit(const ConnectionDatabase& db, bool kept) override {
        lastPasswordsKept = kept;
        if (!edit) return nullptr;
        // The database comes in as const, so the edits go to a clone that is handed over to the
        // caller. A null return is how a cancelled dialog is told apart from one accepted without
        // changes.
        auto clone = db.clone();
        edit(*clone);
        return clone;
    }
    void showMessage(std::string_view text, std::string_view caption, bool ownerless) override {
        shown.push_back({std::string(text), std::string(caption), ownerless});
    }
};

using Settings = tarvo::testing::TextSettings;

class ConnectionCommandsTest : public ::testing::Test {
protected:
    ConnectionCommandsTest()
        : saved(&store, dir.file("connect.dat")), ui(log), session(log), flow(session, ui),
          commands(saved, flow, dialogs) {}
    void writeFile(std::initializer_list<const char*> names) {
        // Saving goes through the fixture's own SavedConnections, so the passwords take the same
        // way as those saved by the commands. ASSERT_TRUE leaves only this helper: after a failed
        // save the test is marked as failed, but its body still runs on.
        ConnectionDatabase db;
        for (const char* n : names) db.add(n, "", "pw", 1, true, "127.0.0.1", "");
        ASSERT_TRUE(saved.save(db).ok);
    }

    // Members are built in the order declared here, whatever the order in the constructor's list.
    // dir and store must come before saved, log before ui and session, and those before flow and
    // commands, because each is passed to the constructor of a later one.
    TempFolder dir;
    testing::MemoryCredentialStore store;
    SavedConnections saved;
    testing::Log log;
    testing::FakeConnectUi ui;
    testing::FakeSession session;
    ConnectFlow flow;
    FakeDialogs dialogs;
    ConnectionCommands commands;
    Settings settings;
};

TEST_F(ConnectionCommandsTest, StartupWithoutAFileSaysSoAndThatTheLastConnectionIsMissing) {
    const Shown noFile{"No connection database, creating new database.", "Tarvo", false};
    const Shown notFound{"Default connection not found in list.", "Tarvo", false};
    struct Case {
        const char* what;
        bool autoConnect;
        std::optional<std::string> last;
        std::vector<Shown> shown;
    };
    // The second message needs both auto connect and a stored name: with Unit stored but auto
    // connect off, only the missing file is reported.
    const Case cases[] = {
        {"auto connect to a named connection", true, "Unit", {noFile, notFound}},
        {"auto connect without a last connection", true, std::nullopt, {noFile}},
        {"no auto connect", false, "Unit", {noFile}},
    };
    for (const Case& c : cases) {
        dialogs.shown.clear();
        settings.texts.clear();
        if (c.last) settings.texts["Last Connection"] = *c.last;
        commands.startup(c.autoConnect, &settings);
        EXPECT_EQ(dialogs.shown, c.shown) << c.what;
        EXPECT_EQ(session.opens, 0) << c.what;
        // Despite the message about a new database, startup must not write one to disk. This also
        // lets the next case start without a file again.
        EXPECT_FALSE(std::filesystem::exists(dir.file("connect.dat"))) << c.what;
    }
}

TEST_F(ConnectionCommandsTest, StartupConnectConnectsToTheNamedEntryOrNamesTheFileItIsMissingFrom) {
    writeFile({"A", "Unit"});
    EXPECT_EQ(commands.startupConnect("Unit"), 1);
    EXPECT_EQ(session.opens, 1);
    EXPECT_EQ(flow.currentConnectionName(), "Unit");
    EXPECT_TRUE(dialogs.shown.empty());

    // The count of opens stays at 1 from the first call, which shows that a name missing from the
    // file does not reach the session.
    EXPECT_EQ(commands.startupConnect("Gone"), 0);
    EXPECT_EQ(session.opens, 1);
    EXPECT_EQ(dialogs.shown,
              (std::vector<Shown>{
                  {"No saved connection is named \"Gone\" in " + dir.file("connect.dat") + ".", "Tarvo", false}}));
}

TEST_F(ConnectionCommandsTest, StartupWithAnUnreadableFileGivesTheCause) {
    // A folder in place of the file makes the load fail for a reason other than a missing file, so
    // the message has to carry the system's error text.
    std::filesystem::create_directory(dir.file("connect.dat"));
    commands.startup(true, &settings);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Unable to load connection database because of 'Is a directory'.");
    EXPECT_EQ(dialogs.shown[0].caption, "Tarvo");
}

TEST_F(ConnectionCommandsTest, StartupAutoConnectsToTheLastConnection) {
    writeFile({"A", "Unit"});
    commands.startup(false, &settings);
    settings.texts["Last Connection"] = "Unit";
    EXPECT_EQ(session.opens, 0);
    commands.startup(true, &settings);
    EXPECT_EQ(session.opens, 1);
    EXPECT_EQ(flow.currentConnectionName(), "Unit");
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(commands.database().size(), 2u); // reloaded, not appended twice

    // The file still holds only A and Unit, so Gone is reported. With no stored name at all, the
    // next startup has nothing to look for and stays silent.
    settings.texts["Last Connection"] = "Gone";
    commands.startup(true, &settings);
    EXPECT_EQ(dialogs.shown, (std::vector<Shown>{{"Default connection not found in list.", "Tarvo", false}}));
    dialogs.shown.clear();
    settings.texts.clear();
    commands.startup(true, &settings);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ConnectionCommandsTest, LongLastConnectionIsCutTo249Bytes) {
    const std::string name(249, 'n');
    writeFile({name.c_str()});
    // The stored text has 249 + 4 = 253 bytes. Cut after 249 it equals the saved name exactly, so
    // the entry is found only if the whole tail is dropped and nothing more.
    settings.texts["Last Connection"] = name + "tail";
    commands.startup(true, &settings);
    EXPECT_EQ(flow.currentConnectionName(), name);
}

TEST_F(ConnectionCommandsTest, CutFileIsReportedOnEveryLoad) {
    writeFile({"one", "two", "three"});
    const std::string bytes = TempFolder::read(dir.file("connect.dat"));
    // Losing the last 20 bytes damages only the third entry: one and two are still listed, and
    // three is left out.
    TempFolder::write(dir.file("connect.dat"), bytes.substr(0, bytes.size() - 20));
    commands.startup(false, &settings);
    commands.connectCommand();
    const Shown corrupt{"Connection database partially corrupt.", "Connect", true};
    EXPECT_EQ(dialogs.shown, (std::vector<Shown>{corrupt, corrupt}));
    EXPECT_EQ(dialogs.listed, (std::vector<std::string>{"one", "two"}));
}

TEST_F(ConnectionCommandsTest, ConnectCommandReloadsAndConnectsToTheChoice) {
    // No file exists at this point, so A and B can reach the list only if connectCommand reads the
    // file again.
    commands.startup(false, &settings);
    writeFile({"A", "B"});
    dialogs.choose = "B";
    commands.connectCommand();
    EXPECT_EQ(dialogs.listed, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(session.opens, 1);
    EXPECT_EQ(session.password, "pw");
    // Unreadable on a reload: nothing is said, the list is empty.
    std::filesystem::remove(dir.file("connect.dat"));
    dialogs.shown.clear();
    commands.connectCommand();
    EXPECT_TRUE(dialogs.listed.empty());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ConnectionCommandsTest, EditOkSavesCancelLeavesTheFileAlone) {
    writeFile({"A"});
    commands.startup(false, &settings);
    const std::string before = TempFolder::read(dir.file("connect.dat"));
    dialogs.edit = nullptr;
    commands.editCommand();
    EXPECT_EQ(TempFolder::read(dir.file("connect.dat")), before);

    dialogs.edit = [](ConnectionDatabase& db) { db.add("B", "", "new-pw", 2, false, "", ""); };
    commands.editCommand();
    ASSERT_EQ(commands.database().size(), 2u);
    // Loading into a fresh database shows that the edit was really saved and does not live only in
    // the commands' memory.
    ConnectionDatabase back;
    saved.load(back);
    EXPECT_EQ(back.entries().back().password, "new-pw");
    EXPECT_TRUE(dialogs.lastPasswordsKept);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ConnectionCommandsTest, FailedSaveIsShownAndTheEditsStayInMemory) {
    commands.startup(false, &settings);
    // Startup has just reported the missing file, and that message would upset the count below.
    dialogs.shown.clear();
    std::filesystem::create_directory(dir.file("connect.dat"));
    // With a file inside, the folder cannot be deleted by a plain remove, so the path stays
    // blocked for the save.
    TempFolder::write(dir.file("connect.dat/keep"), "x");
    dialogs.edit = [](ConnectionDatabase& db) { db.add("B", "", "", 2, false, "", ""); };
    commands.editCommand();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text,
              "Could not save the connection database " + dir.file("connect.dat") + " because of 'Is a directory'.");
    EXPECT_EQ(commands.database().size(), 1u);
}

TEST_F(ConnectionCommandsTest, WithoutACredentialStoreEditSaysSoOnce) {
    store.reachable = false;
    dialogs.edit = nullptr;
    commands.editCommand();
    commands.editCommand();
    EXPECT_FALSE(dialogs.lastPasswordsKept);
    // Two edit commands give a single message, so the notice belongs to the life of the commands
    // object and not to each call.
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text,
              "No credential store is available: passwords are not saved and are asked for when connecting.");
    EXPECT_EQ(dialogs.shown[0].caption, "Tarvo");
}

} // namespace
} // namespace tarvo
