#pragma once
#include <string>

namespace tarvo {

namespace platform {
class CredentialStore;
}

// What the one-time import of an older connection file did.
struct ConnectionFileImport {
    enum class Outcome {
        NothingToImport, // the new file is there already, or there is no old one
        Imported,        // the old file's bytes are now the new file
        Failed,          // the new file could not be written (error tells why)
    };
    Outcome outcome = Outcome::NothingToImport;
    int error = 0;
    // False when the store was not reachable: the copied entries have no
    // stored passwords and connecting asks for them.
    bool passwordsCarried = true;
    std::string from, to;
};

// When to does not exist (not even as a symbolic link) and from is a file,
// copies from's bytes to to (readable by the owner only, its folder made
// private when missing) and keeps, for the entries of the copy, the
// passwords the store holds for from's entries. from and its stored
// passwords are left as they are, so a program still using from goes on
// finding them.
ConnectionFileImport importConnectionFile(platform::CredentialStore* store, const std::string& from,
                                          const std::string& to);

// What to tell the user about an import; empty when nothing was imported.
std::string connectionFileImportMessage(const ConnectionFileImport& import);

} // namespace tarvo
