#pragma once
#include "gateway/access/users_table.h"

namespace tarvo::testing {

// Accounts of every role, each with the password "<name>-secret": hashed once
// for the whole binary (each hash takes a tenth of a second).
inline constexpr const char* kViewer = "vera";
inline constexpr const char* kOperator = "otto";
inline constexpr const char* kEngineer = "enid";

QByteArray passwordOf(const QString& user);
const gateway::UsersTable& testAccounts();

} // namespace tarvo::testing
