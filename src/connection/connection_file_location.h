#pragma once
#include <string>

namespace tarvo {

// Where the saved connections are kept. Every program that reads or writes
// them asks here, so they all agree on one file per user.

// The folder under the user's data folder that holds the program's files.
inline constexpr const char* kConnectionFileFolderName = "Tarvo";

// "$XDG_DATA_HOME/Tarvo/connect.dat"; without an absolute XDG_DATA_HOME,
// "$HOME/.local/share/Tarvo/connect.dat" (HOME, or the home folder of the
// user's account when HOME is not set). Empty when no home folder is known.
std::string defaultConnectionFilePath();

// "connect.dat" in the working folder, as an absolute path: where earlier
// versions kept the saved connections. Empty when the working folder is
// unknown.
std::string workingFolderConnectionFilePath();

// The connection file a program uses: the one the user named, else the
// default one, which takes over the working folder's file once (see
// importConnectionFile).
struct ConnectionFileChoice {
    std::string path;
    // The file to import into path when path does not exist yet; empty
    // when the user named the file.
    std::string importFrom;
    // The file whose entries are the saved connections right now: path, or
    // while path does not exist, the file the import would copy.
    std::string currentSource() const;
};
// named: the file the user named (empty: none).
ConnectionFileChoice chooseConnectionFile(const std::string& named);

// Creates the folder that holds path (and its parents) readable by the owner
// only (0700) when it does not exist; an existing folder keeps its mode.
// 0, or the errno of the step that failed.
int createConnectionFileFolder(const std::string& path);

} // namespace tarvo
