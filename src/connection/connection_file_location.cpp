/*
 * Settles which connection file a program works with and makes the folder for it. A path named by
 * the user wins outright. Otherwise the environment, then the account database, lead to the
 * default path, with the working folder's file as the source to import. An unknown folder travels
 * upwards as an empty string, so callers test for empty instead of catching errors.
 */
#include "connection/connection_file_location.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "connection/connection_database.h"

namespace tarvo {
namespace {

constexpr mode_t kPrivateFolderMode = 0700;
constexpr const char* kDataHomeBelowHome = ".local/share";

// A set variable that holds an absolute path; a relative one is not used.
std::string absoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // An empty variable is dropped here too: its first character is the terminating zero, not '/'.
    if (!value || value[0] != '/') return {};
    return value;
}

std::string homeFolder() {
    if (std::string home = absoluteFromEnvironment("HOME"); !home.empty()) return home;
    // sysconf gives -1 when the system names no limit; the buffer is then 16384 bytes.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A missing account is not an error to getpwuid_r: it returns 0 and leaves found null, so both
    // are checked.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return {};
    // pw_dir points into buffer, so the text is copied out before the buffer goes away.
    return found->pw_dir[0] == '/' ? std::string(found->pw_dir) : std::string();
}

std::string dataHome() {
    if (std::string data = absoluteFromEnvironment("XDG_DATA_HOME"); !data.empty()) return data;
    const std::string home = homeFolder();
    return home.empty() ? std::string() : (std::filesystem::path(home) / kDataHomeBelowHome).string();
}

} // namespace

std::string defaultConnectionFilePath() {
    const std::string data = dataHome();
    if (data.empty()) return {};
    return (std::filesystem::path(data) / kConnectionFileFolderName / ConnectionDatabase::kFileName).string();
}

std::string workingFolderConnectionFilePath() {
    std::error_code ec;
    // With ec given, a working folder that was deleted or cannot be read yields an empty result
    // instead of an exception.
    const std::filesystem::path here = std::filesystem::current_path(ec);
    if (ec) return {};
    return (here / ConnectionDatabase::kFileName).string();
}

ConnectionFileChoice chooseConnectionFile(const std::string& named) {
    if (!named.empty()) return {named, {}};
    ConnectionFileChoice choice{defaultConnectionFilePath(), workingFolderConnectionFilePath()};
    // No home folder at all: the working folder's file, as before.
    if (choice.path.empty()) return {choice.importFrom.empty() ? ConnectionDatabase::kFileName : choice.importFrom, {}};
    // Started from the data folder itself: there is nothing to take over.
    if (choice.importFrom == choice.path) choice.importFrom.clear();
    return choice;
}

std::string ConnectionFileChoice::currentSource() const {
    struct stat st {};
    // lstat looks at the link itself, so a symbolic link leading nowhere still counts as path
    // existing, as it does for the import.
    if (importFrom.empty() || ::lstat(path.c_str(), &st) == 0) return path;
    return ::stat(importFrom.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? importFrom : path;
}

int createConnectionFileFolder(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name has no parent part; it lies in the working folder, and nothing needs to be
    // made.
    if (folder.empty()) return 0;
    // Every folder made here is private: it holds the saved connections.
    std::filesystem::path step;
    // For "/home/ann/x.dat" the steps are "/", "/home" and "/home/ann"; those that exist answer
    // EEXIST and are passed over.
    for (const std::filesystem::path& part : folder) {
        step /= part;
        if (::mkdir(step.c_str(), kPrivateFolderMode) == 0) continue;
        if (errno != EEXIST) return errno;
    }
    struct stat st {};
    // EEXIST is also what mkdir says about a plain file, so the finished path is checked to be a
    // folder.
    if (::stat(folder.c_str(), &st) != 0) return errno;
    return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

} // namespace tarvo
