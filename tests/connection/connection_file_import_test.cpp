/*
 * Checks how an old connection file is copied to a new place together with the passwords that the
 * credential store holds for it. The fixture saves three entries to the old file through
 * SavedConnections, which also fills the store, and keeps the bytes of that file for later
 * comparison. The tests then call importConnectionFile and look at its outcome, the two files and
 * the store. Passwords are read back through a SavedConnections made for the path in question,
 * because the bytes of the file alone do not show them.
 */
#include "connection/connection_file_import.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>

#include "connection/connection_database.h"
#include "connection/connection_file.h"
#include "connection/saved_connections.h"
#include "support/file_mode.h"
#include "support/memory_credential_store.h"
#include "support/temp_folder.h"

namespace tarvo {
namespace {

using testing::MemoryCredentialStore;
using testing::TempFolder;
using Outcome = ConnectionFileImport::Outcome;

// Uses a new SavedConnections for each call, so nothing remembered by an earlier object can hide a
// password missing from the store. emplace does not overwrite: of the two Studio entries the map
// keeps studio-secret and drops second-secret.
std::map<std::string, std::string> passwordsIn(MemoryCredentialStore& store, const std::string& path) {
    SavedConnections saved(&store, path);
    ConnectionDatabase db;
    saved.load(db);
    std::map<std::string, std::string> byName;
    for (const ConnectionEntry& e : db.entries()) byName.emplace(e.name, e.password); // the first of a name
    return byName;
}

class ConnectionFileImportTest : public ::testing::Test {
protected:
    ConnectionFileImportTest() {
        // Only the old file's folder is made here. The data folder stays missing, so the import
        // has to create it.
        std::filesystem::create_directories(dir.path() / "work");
        ConnectionDatabase db;
        db.add("Studio", "", "studio-secret", 1, true, "10.0.0.5", "");
        db.add("Cable", "", "", 2, false, "", "");
        // This twin differs from the first Studio only in its password, so a lookup by name and
        // target alone would give one of the two the wrong password.
        db.add("Studio", "", "second-secret", 1, true, "10.0.0.5", ""); // same name and target
        SavedConnections saved(&store, oldFile());
        EXPECT_TRUE(saved.save(db).ok);
        oldBytes = TempFolder::read(oldFile());
    }
    std::string oldFile() const { return dir.file("work/connect.dat"); }
    std::string newFile() const { return dir.file("data/Tarvo/connect.dat"); }

    TempFolder dir;
    MemoryCredentialStore store;
    std::string oldBytes;
};

TEST_F(ConnectionFileImportTest, CopiesTheFileAndItsStoredPasswordsAndLeavesTheOldOneAlone) {
    // Cable has an empty password and takes up no item, which is why three entries add only two
    // password items to the count checked at the end.
    const size_t itemsBefore = store.items.size();
    const ConnectionFileImport r = importConnectionFile(&store, oldFile(), newFile());
    ASSERT_EQ(r.outcome, Outcome::Imported);
    EXPECT_TRUE(r.passwordsCarried);
    EXPECT_EQ(TempFolder::read(newFile()), oldBytes);
    EXPECT_EQ(TempFolder::read(oldFile()), oldBytes);
    EXPECT_EQ(testing::permissionsOf(newFile()), 0600u);
    EXPECT_EQ(testing::permissionsOf(dir.file("data/Tarvo")), 0700u);

    // The copy finds every password without asking, and so does the old file.
    const std::map<std::string, std::string> expected{{"Studio", "studio-secret"}, {"Cable", ""}};
    EXPECT_EQ(passwordsIn(store, newFile()), expected);
    EXPECT_EQ(passwordsIn(store, oldFile()), expected);
    SavedConnections copy(&store, newFile());
    ConnectionDatabase db;
    copy.load(db);
    ASSERT_EQ(db.size(), 3u);
    // passwordsIn reports only the first Studio, so the password of the second is checked on the
    // entry itself.
    EXPECT_EQ(db.entries().back().password, "second-secret");
    // Two password items and one index more, for the new folder.
    EXPECT_EQ(store.items.size(), itemsBefore + 3);
}

TEST_F(ConnectionFileImportTest, ASaveOfTheCopyKeepsTheOldFilesPasswords) {
    ASSERT_EQ(importConnectionFile(&store, oldFile(), newFile()).outcome, Outcome::Imported);
    SavedConnections copy(&store, newFile());
    ConnectionDatabase db;
    copy.load(db);
    // Saving without the first Studio must not take away the stored password that the old file
    // still needs, so the two files may not share password items.
    db.remove(&db.entries().front());
    ASSERT_TRUE(copy.save(db).ok);
    EXPECT_EQ(passwordsIn(store, oldFile()).at("Studio"), "studio-secret");
}

TEST_F(ConnectionFileImportTest, ImportsOnlyWhenTheNewFileIsMissingAndTheOldOneIsAFile) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
    };
    const Case cases[] = {
        {"new file exists",
         [&] {
             std::filesystem::create_directories(dir.path() / "data/Tarvo");
             TempFolder::write(newFile(), "mine");
         }},
        {"new file is a dangling link",
         [&] {
             std::filesystem::create_directories(dir.path() / "data/Tarvo");
             // The target of the link does not exist, so a check that follows links would call the
             // new file missing. The link must still count as present and stay as it is.
             std::filesystem::create_symlink(dir.file("nowhere"), newFile());
         }},
        {"no old file", [&] { std::filesystem::remove(oldFile()); }},
        {"old file is a folder",
         [&] {
             std::filesystem::remove(oldFile());
             std::filesystem::create_directory(oldFile());
         }},
    };
    for (const Case& c : cases) {
        // Puts every round back to the same start, with no data folder and the original bytes in
        // the old file. remove_all copes with a file, a folder or nothing at that path.
        std::filesystem::remove_all(dir.path() / "data");
        std::filesystem::remove_all(oldFile());
        TempFolder::write(oldFile(), oldBytes);
        c.prepare();
        std::error_code ec;
        // symlink_status looks at the link itself, so the dangling link is seen as a link both
        // before and after the import.
        const auto linkBefore = std::filesystem::symlink_status(newFile(), ec).type();
        const std::string before = TempFolder::read(newFile());
        EXPECT_EQ(importConnectionFile(&store, oldFile(), newFile()).outcome, Outcome::NothingToImport) << c.what;
        EXPECT_EQ(std::filesystem::symlink_status(newFile(), ec).type(), linkBefore) << c.what;
        EXPECT_EQ(TempFolder::read(newFile()), before) << c.what;
    }
}

TEST_F(ConnectionFileImportTest, WithoutAStoreTheFileIsCopiedAndTheMessageSaysPasswordsAreAskedFor) {
    // The fixture has already saved with the store reachable, so only the import runs without it.
    store.reachable = false;
    const ConnectionFileImport r = importConnectionFile(&store, oldFile(), newFile());
    ASSERT_EQ(r.outcome, Outcome::Imported);
    EXPECT_FALSE(r.passwordsCarried);
    EXPECT_EQ(TempFolder::read(newFile()), oldBytes);
    const std::string text = connectionFileImportMessage(r);
    EXPECT_NE(text.find(oldFile()), std::string::npos);
    EXPECT_NE(text.find(newFile()), std::string::npos);
    EXPECT_NE(text.find("asks for them"), std::string::npos);
}

TEST_F(ConnectionFileImportTest, AFolderThatCannotBeMadeIsAFailureNamingBothFiles) {
    // A plain file called data blocks the creation of data/Tarvo, which gives ENOTDIR.
    TempFolder::write(dir.file("data"), "a file where the folder should be");
    const ConnectionFileImport r = importConnectionFile(&store, oldFile(), newFile());
    EXPECT_EQ(r.outcome, Outcome::Failed);
    EXPECT_EQ(r.error, ENOTDIR);
    const std::string text = connectionFileImportMessage(r);
    EXPECT_NE(text.find(oldFile()), std::string::npos) << text;
    EXPECT_NE(text.find(newFile()), std::string::npos) << text;
    EXPECT_NE(text.find("Not a directory"), std::string::npos) << text;
}

TEST_F(ConnectionFileImportTest, PasswordsStillInTheOldFileComeAlongAndTheOldFileIsNotRewritten) {
    // A file written before passwords went to the store holds them in the clear.
    ConnectionDatabase clear;
    clear.add("Old", "", "clear-secret", 1, true, "10.0.0.9", "");
    // The bytes are written directly and not through SavedConnections, so the store has no item
    // for this entry and the import must take the password from the file.
    TempFolder::write(oldFile(), connection_file::encodeWithPasswords(clear));
    oldBytes = TempFolder::read(oldFile());

    ASSERT_EQ(importConnectionFile(&store, oldFile(), newFile()).outcome, Outcome::Imported);
    EXPECT_EQ(TempFolder::read(oldFile()), oldBytes);
    EXPECT_FALSE(std::filesystem::exists(oldFile() + ".bak"));
    EXPECT_EQ(passwordsIn(store, newFile()).at("Old"), "clear-secret");
}

} // namespace
} // namespace tarvo
