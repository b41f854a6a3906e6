#pragma once
#include "gateway/access/role.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace tarvo::gateway {

// One account of the users file.
struct UserAccount {
    QString user;
    Role role = Role::Viewer;
    QByteArray passwordHash;
};

// The accounts by user name.
using UsersTable = QHash<QString, UserAccount>;

// The users file's text read into accounts. The file has one account a line,
// "user:role:hash" (role viewer, operator or engineer; hash an Argon2id hash
// text as tarvo-gateway-passwd writes it); blank lines and lines starting
// with '#' are skipped. Any bad line is an error naming its line number, and
// a table with errors must not be used.
struct UsersParse {
    UsersTable users;
    QStringList errors;
};

UsersParse parseUsers(QByteArrayView text);

// Whether `user` can be a user name: 1 to 64 letters, digits, '.', '_', '-' or '@'.
bool validUserName(QStringView user);

// The line of the users file for `account` (without the line end).
QByteArray usersLine(const UserAccount& account);

} // namespace tarvo::gateway
