/*
 * Builds the account table on first use and hands out that same table from then on, so each
 * password is hashed just once. The entry for "vera", for example, has the Viewer role and the
 * hash of "vera-secret".
 */
#include "gateway/access/support/test_accounts.h"

#include "gateway/access/password_hash.h"

namespace tarvo::testing {

QByteArray passwordOf(const QString& user) { return user.toUtf8() + "-secret"; }

const gateway::UsersTable& testAccounts() {
    static const gateway::UsersTable table = [] {
        gateway::UsersTable accounts;
        const std::pair<const char*, gateway::Role> rows[] = {{kViewer, gateway::Role::Viewer},
                                                              {kOperator, gateway::Role::Operator},
                                                              {kEngineer, gateway::Role::Engineer}};
        for (const auto& [name, role] : rows) {
            const QString user = QString::fromLatin1(name);
            accounts.insert(user, {user, role, gateway::hashPassword(passwordOf(user))});
        }
        return accounts;
    }();
    return table;
}

} // namespace tarvo::testing
