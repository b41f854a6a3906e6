#include "connection/connection_file_import.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

#include "connection/connect_messages.h"
#include "connection/connection_database.h"
#include "connection/connection_file_location.h"
#include "connection/saved_connections.h"
#include "platform/whole_file.h"

namespace tarvo {
namespace {

// Something is at path, or may be (a folder on the way cannot be read).
// A file where a folder on the way should be is not: the import's copy
// then fails and says why.
bool pathTaken(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

bool isFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

ConnectionFileImport importConnectionFile(platform::CredentialStore* store, const std::string& from,
                                          const std::string& to) {
    ConnectionFileImport result;
    result.from = from;
    result.to = to;
    if (from.empty() || to.empty() || pathTaken(to) || !isFile(from)) return result;

    std::string bytes;
    if (!whole_file::read(from, bytes)) {
        result.outcome = ConnectionFileImport::Outcome::Failed;
        result.error = errno;
        return result;
    }
    FileWriteResult written{false, createConnectionFileFolder(to)};
    if (written.error == 0) written = whole_file::replace(to, bytes, whole_file::Access::OwnerOnly);
    if (!written.ok) {
        result.outcome = ConnectionFileImport::Outcome::Failed;
        result.error = written.error;
        return result;
    }
    result.outcome = ConnectionFileImport::Outcome::Imported;

    // The stored passwords are tied to the file's folder: the copy's
    // entries get items of their own.
    ConnectionDatabase entries;
    entries.load(from);
    SavedConnections old(store, from);
    SavedConnections copy(store, to);
    result.passwordsCarried = old.passwordsKept();
    if (result.passwordsCarried) {
        old.fillStoredPasswords(entries);
        result.passwordsCarried = copy.keepPasswords(entries);
    }
    for (ConnectionEntry& e : entries.entries()) std::fill(e.password.begin(), e.password.end(), '\0');
    return result;
}

std::string connectionFileImportMessage(const ConnectionFileImport& import) {
    using Outcome = ConnectionFileImport::Outcome;
    switch (import.outcome) {
    case Outcome::NothingToImport: return {};
    case Outcome::Failed:
        return "The saved connections in " + import.from + " could not be copied to " + import.to + " because of '" +
               connect_text::systemError(import.error) + "'.";
    case Outcome::Imported: break;
    }
    std::string text = "The saved connections were copied from " + import.from + " to " + import.to +
                       ", where they are kept from now on. " + import.from + " was left as it was.";
    if (!import.passwordsCarried) text += " Their saved passwords could not be carried over: connecting asks for them.";
    return text;
}

} // namespace tarvo
