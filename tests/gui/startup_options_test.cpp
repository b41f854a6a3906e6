/*
 * Starts the program with different start-up options and checks what the user is told and what is
 * left in place afterwards. Each fixture first writes the saved connections and fills a credential
 * store in memory, then calls ShellFixture::SetUp, which starts the shell with the overridden
 * options. Messages shown during that start are therefore already collected when a test body
 * begins. The About box test needs no shell and builds the dialog directly.
 */
#include <QLabel>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/about_dialog.h"
#include "connection/connection_commands.h"
#include "connection/connection_database.h"
#include "connection/saved_connections.h"
#include "gui/support/shell_fixture.h"
#include "panel/panel.h"
#include "support/memory_credential_store.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"

namespace tarvo::testing {
namespace {

struct ConnectCase {
    const char* what;
    std::vector<std::string> unitArgs;
    std::string name; // the connection start-up is asked for
    bool fails;
    // Compared with the beginning of the shown text only, so "No saved connection is named"
    // matches whatever follows it.
    std::string message; // the one message shown, or empty
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ConnectCase; failures then print the case's name.
void PrintTo(const ConnectCase& c, std::ostream* os) { *os << c.what; }

// Start-up asked for one saved connection ("Studio", over TCP to a unit of
// its own, its password in the credential store).
class StartupConnect : public ShellFixture, public ::testing::WithParamInterface<ConnectCase> {
protected:
    // The order matters: the unit must be running before its address can be saved, and the entry
    // must be saved before the base SetUp starts the shell that looks it up.
    void SetUp() override {
        unit_ = std::make_unique<SimProcess>(GetParam().unitArgs);
        ASSERT_TRUE(unit_->started());
        ConnectionDatabase db;
        db.add("Studio", "", "tarvo", 1, true, unit_->address(), "");
        ASSERT_TRUE(SavedConnections(&store_, connectionFile()).save(db).ok);
        ShellFixture::SetUp();
    }
    ShellOptions options() const override {
        ShellOptions options = ShellFixture::options();
        options.credentials = &store_;
        options.connectName = GetParam().name;
        return options;
    }

    // Mutable because options() is const yet hands out a pointer through which the store can be
    // changed. The shell reads the password from the same store that SetUp saved it to.
    mutable MemoryCredentialStore store_;
    std::unique_ptr<SimProcess> unit_;
};

TEST_P(StartupConnect, ConnectsOrSaysWhyAndMarksTheStartUpFailed) {
    const ConnectCase& c = GetParam();
    // Read without waiting: whether the attempt failed is already settled when start-up returns.
    EXPECT_EQ(shell_->startupConnectFailed(), c.fails);
    std::vector<std::string> shown;
    for (const auto& m : messages_) shown.push_back(m.first);
    // Start-up says nothing more than the attempt's own message.
    ASSERT_EQ(shown.size(), c.message.empty() ? 0u : 1u);
    if (!c.message.empty()) {
        // rfind from position 0 can match only at the very start, which makes this a prefix test.
        EXPECT_EQ(shown[0].rfind(c.message, 0), 0u) << shown[0];
    }
    if (!c.fails) {
        // A start-up that did not fail may still have its session on the way, so the result 0 is
        // waited for.
        EXPECT_TRUE(spinUntil([&] { return shell_->panel().sessionResult() == 0; }));
    }
}

INSTANTIATE_TEST_SUITE_P(
    , StartupConnect,
    ::testing::Values(ConnectCase{"Connected", {}, "Studio", false, ""},
                      ConnectCase{"PasswordRefused", {"--refuse-logins"}, "Studio", true, "Invalid password."},
                      ConnectCase{"NotSaved", {}, "Studio B", true, "No saved connection is named"}),
    [](const ::testing::TestParamInfo<ConnectCase>& info) { return std::string(info.param.what); });

// The first start with the per-user file: the working folder's file is
// copied over with its stored passwords, and the user is told where from
// and where to.
class StartupImport : public ShellFixture {
protected:
    void SetUp() override {
        std::filesystem::create_directories(oldFile().parent_path());
        ConnectionDatabase db;
        db.add("Studio", "", "studio-secret", 1, true, "10.0.0.5", "");
        ASSERT_TRUE(SavedConnections(&store_, oldFile().string()).save(db).ok);
        ShellFixture::SetUp();
    }
    std::filesystem::path oldFile() const {
        return std::filesystem::path(dir_.path().toStdString()) / "old/connect.dat";
    }
    // SetUp creates a folder for the old file only, not for this path.
    std::string newFile() const { return dir_.path().toStdString() + "/data/Tarvo/connect.dat"; }
    ShellOptions options() const override {
        ShellOptions options = ShellFixture::options();
        options.connectionFile = newFile();
        options.importFrom = oldFile().string();
        options.credentials = &store_;
        return options;
    }

    mutable MemoryCredentialStore store_;
};

TEST_F(StartupImport, CopiesTheOldFileOnceAndSaysFromWhereToWhere) {
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].first.find(oldFile().string()), std::string::npos) << messages_[0].first;
    EXPECT_NE(messages_[0].first.find(newFile()), std::string::npos) << messages_[0].first;
    EXPECT_TRUE(std::filesystem::exists(newFile()));
    const ConnectionEntry* entry = shell_->connections().database().find("Studio");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->password, "studio-secret");

    // A second start finds the new file: nothing more is copied or said.
    shell_.reset();
    messages_.clear();
    // With the old file gone, the "Studio" entry found below can come only from the copy.
    std::filesystem::remove(oldFile());
    ShellFixture::SetUp();
    EXPECT_TRUE(messages_.empty()) << messages_[0].first;
    EXPECT_NE(shell_->connections().database().find("Studio"), nullptr);
}

TEST(AboutBox, SaysWhereTheSupportLogIsWrittenOrThatItIsOff) {
    // A plain TEST has no fixture to create the Qt application, which must exist before any
    // widget.
    qtApp();
    struct Case {
        QString place;
        QString shown;
    };
    const Case cases[] = {
        {"", "Support log: off (start with --verbose, or set TARVO_LOG to a file)."},
        {"/var/tmp/tarvo.log", "Support log: /var/tmp/tarvo.log"},
        {"standard error", "Support log: standard error"},
    };
    for (const Case& c : cases) {
        AboutDialog about(nullptr, c.place);
        auto* label = about.findChild<QLabel*>("supportLog");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), c.shown);
    }
}

} // namespace
} // namespace tarvo::testing
