/*
 * Provides the fixed local identity, judges listen addresses and names the roles.
 */
#include "gateway/caller.h"

namespace tarvo::gateway {

IdentifyFunction localEngineerIdentify() {
    return [](const QHttpServerRequest&) {
        return std::optional<Identity>(Identity{QStringLiteral("local"), Role::Engineer});
    };
}

QString listenProblem(const QHostAddress& address, bool haveTls, bool haveUsers) {
    if (address.isLoopback()) return QString();
    // Both are needed: TLS without a users file is still refused.
    if (haveTls && haveUsers) return QString();
    return QStringLiteral("refusing to listen on %1: a listen address other than loopback needs TLS (certificate= "
                          "and key=) and a users file (users=) in [server]")
        .arg(address.toString());
}

const char* roleName(Role role) {
    switch (role) {
    case Role::Viewer: return "viewer";
    case Role::Operator: return "operator";
    case Role::Engineer: return "engineer";
    }
    // Reached only by a value outside the enum, which gets the name of the lowest role.
    return "viewer";
}

} // namespace tarvo::gateway
