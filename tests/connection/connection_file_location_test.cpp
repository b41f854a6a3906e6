/*
 * Checks which path is chosen for the connection file, which older file is offered for import, and
 * how missing folders are made. The choice depends on environment variables and on the working
 * folder, which belong to the whole process, so two guard classes change them for a scope and
 * restore them at its end.
 */
#include "connection/connection_file_location.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/file_mode.h"
#include "support/temp_folder.h"

namespace tarvo {
namespace {

using testing::TempFolder;

// Sets an environment variable for one test and puts the old value back.
class ScopedVariable {
public:
    // A missing value unsets the variable, which is not the same as setting it to an empty string,
    // and old_ keeps that difference for the restore. The old text is copied because a later
    // setenv may invalidate the pointer from getenv.
    ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedVariable() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

// Changes the working folder for one test.
class ScopedWorkingFolder {
public:
    // The initializer of old_ runs before the body, so it still sees the folder that was current
    // before the change.
    explicit ScopedWorkingFolder(const std::filesystem::path& folder) : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~ScopedWorkingFolder() { std::filesystem::current_path(old_); }

private:
    std::filesystem::path old_;
};

struct LocationCase {
    const char* what;
    std::optional<std::string> dataHome, home;
    std::string expected;
};

TEST(ConnectionFileLocation, FollowsTheDataHomeThenTheHomeFolder) {
    const LocationCase cases[] = {
        {"data home set", "/data/me", "/home/me", "/data/me/Tarvo/connect.dat"},
        {"data home unset", std::nullopt, "/home/me", "/home/me/.local/share/Tarvo/connect.dat"},
        {"data home empty", "", "/home/me", "/home/me/.local/share/Tarvo/connect.dat"},
        {"data home relative is not used", "data", "/home/me", "/home/me/.local/share/Tarvo/connect.dat"},
    };
    for (const LocationCase& c : cases) {
        // Both guards end with each round, so every case starts from the process's own values.
        ScopedVariable data("XDG_DATA_HOME", c.dataHome);
        ScopedVariable home("HOME", c.home);
        EXPECT_EQ(defaultConnectionFilePath(), c.expected) << c.what;
    }
}

TEST(ConnectionFileLocation, WithoutHomeTheAccountsHomeFolderIsUsed) {
    ScopedVariable data("XDG_DATA_HOME", std::nullopt);
    ScopedVariable home("HOME", std::nullopt);
    const std::string path = defaultConnectionFilePath();
    if (path.empty()) GTEST_SKIP() << "this account has no home folder";
    EXPECT_EQ(path.front(), '/');
    EXPECT_TRUE(path.ends_with("/.local/share/Tarvo/connect.dat")) << path;
}

TEST(ConnectionFileLocation, ANamedFileIsUsedAsItIsAndImportsNothing) {
    const ConnectionFileChoice named = chooseConnectionFile("/somewhere/units.dat");
    EXPECT_EQ(named.path, "/somewhere/units.dat");
    EXPECT_TRUE(named.importFrom.empty());
}

TEST(ConnectionFileLocation, TheDefaultFileImportsTheWorkingFoldersFile) {
    TempFolder dir;
    std::filesystem::create_directories(dir.path() / "work");
    ScopedVariable data("XDG_DATA_HOME", dir.file("data"));
    // Declared after dir and therefore destroyed before it, so the process has left the temporary
    // folder by the time dir goes away.
    ScopedWorkingFolder here(dir.path() / "work");
    // Built from current_path, which gives the folder with links resolved and may be spelled
    // differently from the path in dir.
    const std::string working = std::filesystem::current_path().string() + "/connect.dat";

    ConnectionFileChoice choice = chooseConnectionFile("");
    EXPECT_EQ(choice.path, dir.file("data/Tarvo/connect.dat"));
    EXPECT_EQ(choice.importFrom, working);
    // Until the import has run, the working folder's entries are the saved ones.
    EXPECT_EQ(choice.currentSource(), choice.path) << "no old file: the new one, even while missing";
    // currentSource looks at the disk on each call: the same choice gives the new path, then the
    // old one once that file exists, and the new one again when both exist.
    TempFolder::write(working, "old");
    EXPECT_EQ(choice.currentSource(), working);
    ASSERT_EQ(createConnectionFileFolder(choice.path), 0);
    TempFolder::write(choice.path, "new");
    EXPECT_EQ(choice.currentSource(), choice.path);
}

TEST(ConnectionFileLocation, StartedInTheDataFolderThereIsNothingToImport) {
    TempFolder dir;
    std::filesystem::create_directories(dir.path() / "Tarvo");
    // canonical resolves links, so the data home is spelled like the working folder. Both
    // candidates are then the same Tarvo/connect.dat, which must not be imported into itself.
    ScopedVariable data("XDG_DATA_HOME", std::filesystem::canonical(dir.path()).string());
    ScopedWorkingFolder here(dir.path() / "Tarvo");
    EXPECT_TRUE(chooseConnectionFile("").importFrom.empty());
}

TEST(ConnectionFileLocation, MissingFoldersAreMadePrivateExistingOnesKeepTheirMode) {
    TempFolder dir;
    // The umask affects the mode that create_directories gives, so chmod sets it to exactly 0755
    // for the later check.
    std::filesystem::create_directories(dir.path() / "shared");
    ::chmod(dir.file("shared").c_str(), 0755);
    const std::string path = dir.file("shared/data/Tarvo/connect.dat");
    ASSERT_EQ(createConnectionFileFolder(path), 0);
    EXPECT_EQ(testing::permissionsOf(dir.file("shared/data")), 0700u);
    EXPECT_EQ(testing::permissionsOf(dir.file("shared/data/Tarvo")), 0700u);
    EXPECT_EQ(testing::permissionsOf(dir.file("shared")), 0755u);
    // Again: nothing to do.
    EXPECT_EQ(createConnectionFileFolder(path), 0);

    // No folder can be made below a plain file, and the cause comes back as an errno value where 0
    // means success.
    TempFolder::write(dir.file("plain"), "x");
    EXPECT_EQ(createConnectionFileFolder(dir.file("plain/Tarvo/connect.dat")), ENOTDIR);
}

} // namespace
} // namespace tarvo
