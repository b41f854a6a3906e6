/*
 * Covers the in-memory list of connections first and its file on disk afterwards. The list part
 * checks order, identity of entries and a built-in cursor that all walks over one database share,
 * so removing or clearing entries must leave that cursor usable. The file part saves to and loads
 * from a temporary folder and looks at what remains there, because a failed save must leave the
 * previous file intact and no extra file behind. Loading adds to the entries already present, so
 * the tests load into a new database when they want just the file's content.
 */
#include "connection/connection_database.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "connection/connection_file.h"
#include "support/temp_folder.h"

namespace tarvo {
namespace {

using testing::TempFolder;

// Rewinds first, so the result does not depend on where an earlier walk stopped. Afterwards the
// cursor is past the end, at no entry.
std::vector<std::string> namesByCursor(ConnectionDatabase& db) {
    std::vector<std::string> names;
    db.rewind();
    while (ConnectionEntry* e = db.next()) names.push_back(e->name);
    return names;
}

TEST(ConnectionDatabase, AddCopiesTextsAndAppendsWithoutCheckingNames) {
    ConnectionDatabase db;
    std::string name = "Same";
    // The returned pointer is used again after the second add, so entries must stay where they are
    // while the list grows.
    ConnectionEntry* a = db.add(name, "", "pw1", 1, false, "", "");
    ConnectionEntry* b = db.add("Same", "99", "pw2", 2, false, "", "");
    // Changing the caller's string shows that the entry holds its own copy of the text.
    name = "changed";
    EXPECT_EQ(a->name, "Same");
    EXPECT_EQ(db.size(), 2u);
    // With two entries of the same name the search returns the one added first. The second can be
    // reached by its pointer or by walking the list.
    EXPECT_EQ(db.find("Same"), a);
    EXPECT_NE(a, b);
    EXPECT_EQ(db.find("same"), nullptr);
    EXPECT_EQ(db.find(""), nullptr);
}

TEST(ConnectionDatabase, CursorWalksInOrderAndStartsOverAfterTheEnd) {
    ConnectionDatabase db;
    // On an empty database the cursor returns null right away, without needing a rewind.
    EXPECT_EQ(db.next(), nullptr);
    db.add("a", "", "", 1, false, "", "");
    db.add("b", "", "", 1, false, "", "");
    db.add("c", "", "", 1, false, "", "");
    EXPECT_EQ(namesByCursor(db), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(db.next()->name, "a"); // after returning none the cursor is at no entry
}

// The first, middle and last entry are each removed in turn. Adding one more afterwards checks
// that the end of the list is still right, which matters most when the last entry was the one
// removed.
TEST(ConnectionDatabase, RemoveKeepsOrderAndTail) {
    struct Case {
        const char* removed;
        std::vector<std::string> after;
    };
    const std::vector<Case> cases = {{"a", {"b", "c", "new"}}, {"b", {"a", "c", "new"}}, {"c", {"a", "b", "new"}}};
    for (const Case& c : cases) {
        ConnectionDatabase db;
        for (const char* n : {"a", "b", "c"}) db.add(n, "", "", 1, false, "", "");
        db.remove(db.find(c.removed));
        db.add("new", "", "", 1, false, "", "");
        EXPECT_EQ(namesByCursor(db), c.after) << c.removed;
    }
}

TEST(ConnectionDatabase, RemovingTheEntryUnderTheCursorLetsNextGoOn) {
    ConnectionDatabase db;
    for (const char* n : {"a", "b", "c"}) db.add(n, "", "", 1, false, "", "");
    db.rewind();
    db.next();
    // The cursor now stands on "b", the entry about to be destroyed. Removal has to move the
    // cursor off it, or the following step would start from memory that is gone.
    ConnectionEntry* b = db.next();
    db.remove(b);
    EXPECT_EQ(db.next()->name, "c");
    db.rewind();
    // Only "a" and "c" are left, and the cursor is on the first. With nothing before that entry,
    // the next step must give "c", neither skipping it nor ending the walk.
    db.remove(db.next()); // the first one
    EXPECT_EQ(db.next()->name, "c");
}

TEST(ConnectionDatabase, RemoveIgnoresForeignEntries) {
    ConnectionDatabase db;
    ConnectionDatabase other;
    db.add("a", "", "", 1, false, "", "");
    // This entry has the same content as the one in the first database, so the test shows that
    // removal goes by address and not by equal values.
    ConnectionEntry* stranger = other.add("a", "", "", 1, false, "", "");
    db.remove(stranger);
    db.remove(nullptr);
    EXPECT_EQ(db.size(), 1u);
    EXPECT_EQ(other.size(), 1u);
}

TEST(ConnectionDatabase, CloneCopiesEntriesInOrderIndependently) {
    ConnectionDatabase db;
    db.add("a", "1", "p", 3, false, "", "AT");
    db.add("b", "", "", 1, true, "1.2.3.4", "");
    auto copy = db.clone();
    ASSERT_EQ(copy->size(), 2u);
    EXPECT_EQ(copy->entries(), db.entries());
    // Renaming one entry and removing another in the copy would show up in the original if the two
    // shared any entries.
    copy->entries().front().name = "x";
    copy->remove(&copy->entries().back());
    EXPECT_EQ(db.entries().front().name, "a");
    EXPECT_EQ(db.size(), 2u);
    // The clone's cursor starts before its first entry.
    EXPECT_EQ(copy->next()->name, "x");
}

TEST(ConnectionDatabase, ClearEmptiesAndAddWorksAgain) {
    ConnectionDatabase db;
    db.add("a", "", "", 1, false, "", "");
    // Moves the cursor onto the entry that is about to be cleared, so the test fails if clearing
    // leaves it pointing there.
    db.next();
    db.clear();
    EXPECT_TRUE(db.empty());
    EXPECT_EQ(db.next(), nullptr);
    db.add("b", "", "", 1, false, "", "");
    EXPECT_EQ(namesByCursor(db), std::vector<std::string>{"b"});
}

TEST(ConnectionDatabaseFile, EmptySaveIsThirteenBytesAndLoadsEmpty) {
    TempFolder dir;
    ConnectionDatabase db;
    ASSERT_TRUE(db.save(dir.file("connect.dat")).ok);
    // One format byte plus the end record of 12: five empty texts of 2 bytes each and two single
    // bytes.
    EXPECT_EQ(TempFolder::read(dir.file("connect.dat")).size(), 13u);
    ConnectionDatabase back;
    const ConnectionLoadResult r = back.load(dir.file("connect.dat"));
    EXPECT_TRUE(r.opened());
    EXPECT_TRUE(r.complete);
    EXPECT_TRUE(back.empty());
}

TEST(ConnectionDatabaseFile, LoadAppendsAndSaveReplaces) {
    TempFolder dir;
    const std::string path = dir.file("connect.dat");
    ConnectionDatabase db;
    db.add("a", "", "", 1, false, "", "");
    db.add("b", "", "", 2, false, "", "");
    ASSERT_TRUE(db.save(path).ok);
    // Saving a shorter or changed list has to replace the file as a whole. If the second save
    // added to the first, "b" would come back on loading.
    db.remove(&db.entries().back());
    db.add("c", "", "", 3, true, "127.0.0.1", "");
    ASSERT_TRUE(db.save(path).ok);
    ConnectionDatabase back;
    back.add("already", "", "", 1, false, "", "");
    ASSERT_TRUE(back.load(path).complete);
    // The entry that was there before the load stays in front, and the file's entries follow in
    // their saved order.
    EXPECT_EQ(namesByCursor(back), (std::vector<std::string>{"already", "a", "c"}));
    // Nothing is left beside the file.
    int files = 0;
    for ([[maybe_unused]] const auto& f : std::filesystem::directory_iterator(dir.path())) ++files;
    // A temporary file left over from saving would make this count higher than one.
    EXPECT_EQ(files, 1);
}

TEST(ConnectionDatabaseFile, MissingAndUnreadableFilesAreToldApart) {
    TempFolder dir;
    ConnectionDatabase db;
    const ConnectionLoadResult missing = db.load(dir.file("connect.dat"));
    // Callers need the difference: a missing file is the normal state at a first start, any other
    // failure is a problem worth explaining. The system's error number is kept beside the outcome
    // so that the cause can be named.
    EXPECT_EQ(missing.outcome, ConnectionLoadResult::Outcome::NotFound);
    EXPECT_EQ(missing.error, ENOENT);
    // A plain file where a folder should be: another cause than "not found".
    TempFolder::write(dir.file("plain"), "x");
    const ConnectionLoadResult other = db.load(dir.file("plain/connect.dat"));
    EXPECT_EQ(other.outcome, ConnectionLoadResult::Outcome::OpenFailed);
    EXPECT_EQ(other.error, ENOTDIR);
    EXPECT_TRUE(db.empty());
}

TEST(ConnectionDatabaseFile, PartialFileKeepsWhatWasRead) {
    TempFolder dir;
    const std::string path = dir.file("connect.dat");
    ConnectionDatabase db;
    db.add("one", "", "", 1, false, "", "");
    db.add("two", "", "", 1, false, "", "");
    db.add("three", "", "", 1, false, "", "");
    const std::string full = connection_file::encode(db);
    // The full data has 60 bytes: 1 for the format, 15 each for "one" and "two", 17 for "three"
    // and 12 for the end record. With 20 removed, 40 remain, which leaves 9 bytes of "three", just
    // its name and phone fields.
    TempFolder::write(path, full.substr(0, full.size() - 20));
    ConnectionDatabase back;
    const ConnectionLoadResult r = back.load(path);
    // Opening and completeness are separate answers: the file could be read, but its end was not
    // reached. The two whole entries are kept and the started third one is dropped.
    EXPECT_TRUE(r.opened());
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(back.size(), 2u);
}

TEST(ConnectionDatabaseFile, FailedSaveLeavesTheOldFileAndReportsTheCause) {
    TempFolder dir;
    const std::string path = dir.file("connect.dat");
    ConnectionDatabase db;
    db.add("old", "", "", 1, false, "", "");
    ASSERT_TRUE(db.save(path).ok);
    const std::string before = TempFolder::read(path);
    // Memory now differs from the file, so a failed save that wrote anything to the old path would
    // change its bytes.
    db.add("new", "", "", 1, false, "", "");
    // A missing folder: the new file cannot be made.
    const ConnectionSaveResult r = db.save(dir.file("gone/connect.dat"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, ENOENT);
    // A folder in the way of the rename.
    std::filesystem::create_directory(dir.file("blocked"));
    std::filesystem::create_directory(dir.file("blocked/connect.dat"));
    TempFolder::write(dir.file("blocked/connect.dat/keep"), "x");
    EXPECT_FALSE(db.save(dir.file("blocked/connect.dat")).ok);
    EXPECT_EQ(TempFolder::read(path), before);
    int leftovers = 0;
    for ([[maybe_unused]] const auto& f : std::filesystem::directory_iterator(dir.file("blocked"))) ++leftovers;
    // The one item left is the blocking folder itself. Whatever the save prepared next to it has
    // to be removed again when the last step fails.
    EXPECT_EQ(leftovers, 1);
}

TEST(ConnectionDatabaseFile, SaveIsForTheOwnerOnlyAndKeepsASymbolicLink) {
    TempFolder dir;
    ConnectionDatabase db;
    db.add("unit", "", "", 1, true, "10.0.0.9", "");

    // A new file, and an old one that others could read.
    const std::string plain = dir.file("connect.dat");
    ASSERT_TRUE(db.save(plain).ok);
    TempFolder::write(dir.file("wide.dat"), "old");
    // The mode is set explicitly because the one a new file gets depends on the process's umask.
    // The save must not carry this wider mode over to the new content.
    ASSERT_EQ(::chmod(dir.file("wide.dat").c_str(), 0644), 0);
    ASSERT_TRUE(db.save(dir.file("wide.dat")).ok);
    for (const std::string& path : {plain, dir.file("wide.dat")}) {
        // The word struct is needed because a function of the same name hides the type.
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        // The mask drops the file type and keeps all permission bits, the special ones included,
        // so the mode must be exactly read and write for the owner.
        EXPECT_EQ(st.st_mode & 07777, 0600u) << path;
    }

    // connect.dat kept elsewhere and linked into the working folder.
    std::filesystem::create_directory(dir.file("shared"));
    const std::string target = dir.file("shared/connect.dat");
    TempFolder::write(target, "old");
    const std::string link = dir.file("linked/connect.dat");
    std::filesystem::create_directory(dir.file("linked"));
    std::filesystem::create_symlink(target, link);
    // Renaming a new file over the link would replace the link and leave the shared file old. The
    // save has to follow the link and replace its target.
    ASSERT_TRUE(db.save(link).ok);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(TempFolder::read(target), connection_file::encode(db));
    ConnectionDatabase back;
    EXPECT_TRUE(back.load(link).complete);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back.entries().front().ipAddress, "10.0.0.9");
}

TEST(ConnectionDatabaseFile, DefaultPathIsConnectDatInTheWorkingFolder) {
    TempFolder dir;
    const auto previous = std::filesystem::current_path();
    // The working folder belongs to the whole process. The results are therefore kept in variables
    // and the old folder is restored before the checks, so that later tests and the removal of the
    // temporary folder are not affected.
    std::filesystem::current_path(dir.path());
    ConnectionDatabase db;
    db.add("here", "", "", 1, false, "", "");
    const bool saved = db.save().ok;
    ConnectionDatabase back;
    const bool loaded = back.load().complete;
    std::filesystem::current_path(previous);
    EXPECT_TRUE(saved);
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(std::filesystem::exists(dir.file("connect.dat")));
    EXPECT_EQ(back.size(), 1u);
}

} // namespace
} // namespace tarvo
