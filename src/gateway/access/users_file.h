#pragma once
#include "gateway/access/users_table.h"

#include <QString>
#include <optional>

namespace tarvo::gateway {

// The users file read from disk. It holds password hashes, so it must be
// readable by its owner only: a file that its group or others can read, or
// that is no regular file, is refused.
struct UsersFileRead {
    std::optional<UsersTable> users; // nullopt when refused
    QString error;                   // why it was refused, naming the file
};

UsersFileRead readUsersFile(const QString& path);

// Adds `account` to the users file at `path`, or replaces the line of the
// same user; every other line stays as it was. The file is written whole
// beside the old one and renamed over it, readable by its owner only; a file
// that does not exist yet is made. Returns the reason on failure, else empty.
QString storeUserAccount(const QString& path, const UserAccount& account);

} // namespace tarvo::gateway
