#pragma once
#include <string>
#include <vector>

#include "connection/connection_database.h"

namespace tarvo {

namespace platform {
class CredentialStore;
}

// What a load with passwords did besides reading the file.
struct SavedConnectionsLoad {
    ConnectionLoadResult file;
    // Passwords found in the clear in the file were moved to the credential
    // store and the file was rewritten without them.
    bool passwordsMoved = false;
};

// "connect.dat" together with the passwords of its entries in the
// credential store. Items are tied to entries by credential_key; the keys
// written for a folder are listed in an index item, so a save removes the
// items of entries that were deleted or renamed.
//
// Without a reachable store no password is kept: saving drops them, and
// connecting asks for them. They are never written to the file.
class SavedConnections {
public:
    // store may be null (no credential store at all).
    explicit SavedConnections(platform::CredentialStore* store, std::string path = ConnectionDatabase::kFileName);

    // Whether passwords can be kept (the store answers).
    bool passwordsKept();

    // Appends the file's entries with their passwords from the store. A
    // password still in the file (written before passwords moved to the
    // store) is used when the store holds none for the entry, and is moved
    // into the store at once, the file being rewritten without it; the
    // file's bytes before that rewrite are kept in the file's path followed
    // by ".bak" (readable by the owner only).
    SavedConnectionsLoad load(ConnectionDatabase& database);

    // Writes the file (password fields empty) and keeps every entry's
    // password in the store, removing the items no entry uses any more.
    // Without a store the passwords are dropped from the entries too, as a
    // reload would drop them. ok false: the file was not written.
    ConnectionSaveResult save(ConnectionDatabase& database);

    // Gives the entries the passwords the store holds for this file's
    // entries of the same name and target (an entry's own password gives
    // way, as on a load). Without a store nothing changes.
    void fillStoredPasswords(ConnectionDatabase& database);
    // Keeps the entries' passwords in the store for this file's entries and
    // lists their items in the index, leaving the file as it is. False when
    // a password or the index could not be stored (or there is no store).
    bool keepPasswords(const ConnectionDatabase& database);

    const std::string& path() const { return path_; }
    // The absolute folder of the file, the scope of its passwords.
    std::string folder() const;

private:
    static constexpr const char* kBackupSuffix = ".bak";

    // Copies the file as it is now to its backup: whether the copy is there.
    bool keepBackup();
    std::vector<std::string> keysOf(const ConnectionDatabase& database) const;
    std::vector<std::string> readIndex();
    bool writeIndex(const std::vector<std::string>& keys);
    // True when every non-empty password went into the store.
    bool storePasswords(const ConnectionDatabase& database, const std::vector<std::string>& keys);

    platform::CredentialStore* store_;
    std::string path_;
};

} // namespace tarvo
