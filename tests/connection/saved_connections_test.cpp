/*
 * Saves and loads connection lists and checks where the passwords end up. A save writes the
 * entries to connect.dat without passwords and puts those in the credential store; a load joins
 * the two again through a key made of the folder, the entry's name, its target and a number for
 * entries alike in both. A file that still holds passwords is moved over at load, but only when it
 * was read completely and a backup could be written. The in-memory store lets the tests count what
 * is kept.
 */
#include "connection/saved_connections.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "connection/connection_file.h"
#include "connection/credential_key.h"
#include "support/memory_credential_store.h"
#include "support/temp_folder.h"

namespace tarvo {
namespace {

using testing::MemoryCredentialStore;
using testing::TempFolder;

using Passwords = std::vector<std::string>;

// GoogleTest builds a new fixture for each test, so the folder and the store start out empty.
class SavedConnectionsTest : public ::testing::Test {
protected:
    std::string path() const { return dir.file("connect.dat"); }
    // The index must be below the number of entries; nothing here stops at the end.
    static std::string passwordOf(ConnectionDatabase& db, int index) {
        auto it = db.entries().begin();
        std::advance(it, index);
        return it->password;
    }
    // The passwords of the entries a load gives, in the file's order.
    static Passwords loadedPasswords(SavedConnections& saved) {
        ConnectionDatabase back;
        saved.load(back);
        Passwords passwords;
        for (const ConnectionEntry& e : back.entries()) passwords.push_back(e.password);
        return passwords;
    }
    // The database is gone after the call, so what a later load gives can come only from the file
    // and the store.
    static bool saveEntries(SavedConnections& saved, std::initializer_list<ConnectionEntry> entries) {
        ConnectionDatabase db;
        for (const ConnectionEntry& e : entries) db.add(e);
        return saved.save(db).ok;
    }

    TempFolder dir;
    MemoryCredentialStore store;
};

TEST_F(SavedConnectionsTest, PasswordsGoToTheStoreAndNeverToTheFile) {
    SavedConnections saved(&store, path());
    ConnectionDatabase db;
    db.add("Studio", "", "alpha-secret", 1, true, "127.0.0.1", "");
    // Differs from the first "Studio" in its target. The third matches this one in both name and
    // target, so only the number at the end of the key keeps their passwords apart.
    db.add("Studio", "", "beta-secret", 1, true, "127.0.0.2", "");
    db.add("Studio", "", "gamma-secret", 1, true, "127.0.0.2", ""); // same name and target
    db.add("Cable", "", "", 2, false, "", "");
    ASSERT_TRUE(saved.save(db).ok);

    const std::string bytes = TempFolder::read(path());
    EXPECT_EQ(bytes, connection_file::encode(db));
    ConnectionDatabase raw;
    // Decoding the file again shows that encode leaves passwords out, which comparing the bytes
    // with encode alone would not.
    ASSERT_TRUE(connection_file::decode(bytes, raw));
    for (const ConnectionEntry& e : raw.entries()) EXPECT_TRUE(e.password.empty());
    // Three items for four entries: "Cable" has no password and takes no place in the store.
    EXPECT_EQ(store.passwordItems(), 3);

    EXPECT_EQ(loadedPasswords(saved), (Passwords{"alpha-secret", "beta-secret", "gamma-secret", ""}));
}

// A password belongs to a name and a target together. If the name were enough, a changed file
// could send Tower's password to another host or phone.
TEST_F(SavedConnectionsTest, PasswordIsReleasedOnlyToItsNameAndTarget) {
    SavedConnections saved(&store, path());
    ASSERT_TRUE(saveEntries(saved, {{"Tower", "555", "tower-pw", 2, false, "", ""}}));

    struct Case {
        const char* what;
        ConnectionEntry planted;
    };
    const std::vector<Case> cases = {
        {"same name over TCP", {"Tower", "555", "", 2, true, "10.9.9.9", ""}},
        {"same name, other phone", {"Tower", "666", "", 2, false, "", ""}},
        {"same name, other port", {"Tower", "555", "", 3, false, "", ""}},
        {"same name, cable", {"Tower", "", "", 2, false, "", ""}},
        {"other name, same target", {"Tower2", "555", "", 2, false, "", ""}},
    };
    for (const Case& c : cases) {
        ConnectionDatabase planted;
        planted.add(c.planted);
        // Written past SavedConnections, so the store still holds the item made for Tower at 555
        // on COM 2.
        TempFolder::write(path(), connection_file::encode(planted));
        EXPECT_EQ(loadedPasswords(saved), Passwords{""}) << c.what;
    }
    // The modem init is no part of the target.
    ConnectionDatabase same;
    same.add("Tower", "555", "", 2, false, "", "ATM0");
    TempFolder::write(path(), connection_file::encode(same));
    // Also shows that the failed lookups above did not remove the stored item.
    EXPECT_EQ(loadedPasswords(saved), Passwords{"tower-pw"});
}

// The folder is part of the key, so a copied file does not bring its passwords along, even with
// the same store.
TEST_F(SavedConnectionsTest, TheSameFileInAnotherFolderFindsNoPasswords) {
    SavedConnections here(&store, path());
    ASSERT_TRUE(saveEntries(here, {{"Tower", "", "pw", 1, true, "127.0.0.1", ""}}));
    TempFolder other;
    TempFolder::write(other.file("connect.dat"), TempFolder::read(path()));
    SavedConnections there(&store, other.file("connect.dat"));
    EXPECT_EQ(loadedPasswords(there), Passwords{""});
}

TEST_F(SavedConnectionsTest, DeletedRenamedAndRetargetedEntriesLeaveNoSecretBehind) {
    SavedConnections saved(&store, path());
    ConnectionDatabase db;
    db.add("a", "", "pa", 1, true, "127.0.0.1", "");
    db.add("b", "", "pb", 1, true, "127.0.0.2", "");
    db.add("c", "", "pc", 1, true, "127.0.0.3", "");
    db.add("d", "", "pd", 1, true, "127.0.0.4", "");
    ASSERT_TRUE(saved.save(db).ok);
    ASSERT_EQ(store.passwordItems(), 4);

    auto it = db.entries().begin();
    // The iterator moves on before remove is called, so it does not point at the entry that goes
    // away.
    db.remove(&*it++);                // a deleted
    (it++)->name = "b renamed";       // b renamed
    (it++)->ipAddress = "127.0.0.33"; // c moved
    it->password.clear();             // d has no password any more
    ASSERT_TRUE(saved.save(db).ok);
    // From four items to two: b and c are stored under their new keys and their old ones are gone,
    // as are those of a and d.
    EXPECT_EQ(store.passwordItems(), 2);

    EXPECT_EQ(loadedPasswords(saved), (Passwords{"pb", "pc", ""}));

    ASSERT_TRUE(saveEntries(saved, {}));
    // Looks at the items themselves, not the password count, so nothing of another kind may stay
    // behind either.
    EXPECT_TRUE(store.items.empty());
}

// Twins are numbered in file order. With the first removed, the second goes from number 1 to 0, so
// the save has to put "second" under key 0, where "first" was, and drop key 1. Otherwise the next
// load would give the wrong twin's password.
TEST_F(SavedConnectionsTest, RemovingTheFirstOfTwoTwinsKeepsTheSecondOnesPassword) {
    SavedConnections saved(&store, path());
    ConnectionDatabase db;
    db.add("twin", "", "first", 1, true, "127.0.0.1", "");
    db.add("twin", "", "second", 1, true, "127.0.0.1", "");
    ASSERT_TRUE(saved.save(db).ok);
    ConnectionDatabase back;
    saved.load(back);
    back.remove(&back.entries().front());
    ASSERT_TRUE(saved.save(back).ok);
    ConnectionDatabase again;
    saved.load(again);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(passwordOf(again, 0), "second");
    EXPECT_EQ(store.passwordItems(), 1);
}

TEST_F(SavedConnectionsTest, OlderFilePasswordsMoveToTheStoreAtLoad) {
    ConnectionDatabase legacy;
    legacy.add("old", "", "clear-pw", 1, true, "127.0.0.1", "");
    legacy.add("known", "", "file-pw", 1, true, "127.0.0.2", "");
    legacy.add("none", "", "", 1, true, "127.0.0.3", "");
    TempFolder::write(path(), connection_file::encodeWithPasswords(legacy));
    // Made before the store is filled, because the key below needs its folder().
    SavedConnections saved(&store, path());
    // The store already holds one for "known": it wins over the file.
    store.items[credential_key::forEntry(saved.folder(), *std::next(legacy.entries().begin()), 0)] = "store-pw";

    ConnectionDatabase db;
    const SavedConnectionsLoad r = saved.load(db);
    // True although only "clear-pw" had to be moved: "known" keeps its stored password and "none"
    // has nothing to move.
    EXPECT_TRUE(r.passwordsMoved);
    EXPECT_EQ(passwordOf(db, 0), "clear-pw");
    EXPECT_EQ(passwordOf(db, 1), "store-pw");
    EXPECT_EQ(passwordOf(db, 2), "");
    const std::string bytes = TempFolder::read(path());
    EXPECT_EQ(bytes.find("clear-pw"), std::string::npos);
    EXPECT_EQ(bytes, connection_file::encode(legacy));

    // The file has no passwords by now, so this second load proves that both come from the store.
    EXPECT_EQ(loadedPasswords(saved), (Passwords{"clear-pw", "store-pw", ""}));
}

TEST_F(SavedConnectionsTest, TheBytesBeforeAMovingRewriteAreKeptInABackup) {
    ConnectionDatabase legacy;
    legacy.add("old", "", "clear-pw", 1, true, "127.0.0.1", "");
    // Whatever bytes only happened to decode with a password in them.
    const std::string original = connection_file::encodeWithPasswords(legacy) + "trailing bytes";
    TempFolder::write(path(), original);
    SavedConnections saved(&store, path());
    const std::string backup = path() + ".bak";

    ConnectionDatabase db;
    EXPECT_TRUE(saved.load(db).passwordsMoved);
    EXPECT_EQ(TempFolder::read(path()), connection_file::encode(legacy));
    EXPECT_EQ(TempFolder::read(backup), original);
    struct stat st {};
    ASSERT_EQ(::stat(backup.c_str(), &st), 0);
    // The backup holds passwords in the clear, so only its owner may read it. The mask takes in
    // the special mode bits too.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST_F(SavedConnectionsTest, WithoutABackupTheFileIsNotRewritten) {
    ConnectionDatabase legacy;
    legacy.add("old", "", "clear-pw", 1, true, "127.0.0.1", "");
    const std::string original = connection_file::encodeWithPasswords(legacy);
    TempFolder::write(path(), original);
    // A folder where the backup would go.
    std::filesystem::create_directory(path() + ".bak");
    // With a file inside, the folder cannot simply be removed or replaced by a rename to make way
    // for the backup.
    TempFolder::write(path() + ".bak/keep", "x");
    SavedConnections saved(&store, path());

    ConnectionDatabase db;
    const SavedConnectionsLoad r = saved.load(db);
    EXPECT_FALSE(r.passwordsMoved);
    EXPECT_EQ(TempFolder::read(path()), original);
    // The password still works for this session, taken from the file that was left alone.
    EXPECT_EQ(passwordOf(db, 0), "clear-pw");
}

TEST_F(SavedConnectionsTest, LoadAppendsAndReportsTheFile) {
    SavedConnections saved(&store, path());
    ConnectionDatabase db;
    db.add("before", "", "", 1, false, "", "");
    // A missing file is an outcome of its own and leaves the database as it was; the later load
    // then adds one entry to "before".
    EXPECT_EQ(saved.load(db).file.outcome, ConnectionLoadResult::Outcome::NotFound);
    ConnectionDatabase one;
    one.add("x", "", "", 1, false, "", "");
    ASSERT_TRUE(saved.save(one).ok);
    EXPECT_TRUE(saved.load(db).file.complete);
    EXPECT_EQ(db.size(), 2u);
}

TEST_F(SavedConnectionsTest, CutOlderFileIsNotRewritten) {
    ConnectionDatabase legacy;
    legacy.add("a", "", "pa", 1, true, "127.0.0.1", "");
    legacy.add("b", "", "pb", 1, true, "127.0.0.2", "");
    const std::string full = connection_file::encodeWithPasswords(legacy);
    const std::string cut = full.substr(0, full.size() - 5);
    TempFolder::write(path(), cut);
    SavedConnections saved(&store, path());
    ConnectionDatabase db;
    const SavedConnectionsLoad r = saved.load(db);
    EXPECT_FALSE(r.file.complete);
    EXPECT_FALSE(r.passwordsMoved);
    EXPECT_EQ(db.size(), 2u);
    EXPECT_EQ(TempFolder::read(path()), cut);
}

TEST_F(SavedConnectionsTest, WithoutAStorePasswordsAreNotKept) {
    store.reachable = false;
    SavedConnections saved(&store, path());
    EXPECT_FALSE(saved.passwordsKept());
    ConnectionDatabase db;
    db.add("x", "", "typed", 1, true, "127.0.0.1", "");
    // The save succeeds without a store, but clears the password in the caller's database, so
    // memory does not promise more than a later load can give.
    ASSERT_TRUE(saved.save(db).ok);
    EXPECT_EQ(passwordOf(db, 0), "");
    EXPECT_EQ(TempFolder::read(path()).find("typed"), std::string::npos);

    // An older file's password is used in memory; there is nowhere to move it.
    ConnectionDatabase legacy;
    legacy.add("x", "", "in-file", 1, true, "127.0.0.1", "");
    const std::string bytes = connection_file::encodeWithPasswords(legacy);
    TempFolder::write(path(), bytes);
    ConnectionDatabase back;
    EXPECT_FALSE(saved.load(back).passwordsMoved);
    EXPECT_EQ(passwordOf(back, 0), "in-file");
    // This file is the only place that has the password, so a load must not strip it.
    EXPECT_EQ(TempFolder::read(path()), bytes);

    SavedConnections none(nullptr, path());
    EXPECT_FALSE(none.passwordsKept());
    // A null store behaves like one that cannot be reached. Saving, unlike loading, does write the
    // file, and the password in it is lost.
    ASSERT_TRUE(none.save(back).ok);
    EXPECT_EQ(TempFolder::read(path()).find("in-file"), std::string::npos);
}

TEST_F(SavedConnectionsTest, FailedSaveKeepsTheOldFilesPasswords) {
    SavedConnections saved(&store, path());
    ASSERT_TRUE(saveEntries(saved, {{"old", "", "old-pw", 1, true, "127.0.0.1", ""}}));
    std::filesystem::remove(path());
    std::filesystem::create_directory(path());
    // A folder with something in it stands where the file should go, which makes the write fail.
    TempFolder::write(path() + "/blocker", "x");
    ConnectionDatabase edited;
    edited.add("new", "", "new-pw", 1, true, "127.0.0.2", "");
    EXPECT_FALSE(saved.save(edited).ok);
    // Both passwords are there: the new one is stored before the file is written, and old ones are
    // removed only after that succeeds. An old file that survives a failed save can thus still
    // find its passwords.
    EXPECT_EQ(store.passwordItems(), 2);
}

TEST(CredentialKey, EscapesSoThatPartsCannotRunTogether) {
    ConnectionEntry a{"x/y", "", "", 1, true, "1.2.3.4", ""};
    ConnectionEntry b{"x", "", "", 1, true, "1.2.3.4", ""};
    // The slash in the name and the percent sign in the folder must both be escaped, or text in
    // one part could pass for a separator or for an escape made by another.
    EXPECT_NE(credential_key::forEntry("/f", a, 0), credential_key::forEntry("/f/x%2Fy", b, 0));
    // Escapes are a percent sign and two upper-case hex digits for each byte, also for bytes
    // beyond ASCII.
    EXPECT_EQ(credential_key::escape("a b/%\xB5"), "a%20b%2F%25%B5");
    EXPECT_EQ(credential_key::forEntry("/w", b, 1), "connection/%2Fw/x/tcp:%2F%2F1.2.3.4/1");
}

} // namespace
} // namespace tarvo
