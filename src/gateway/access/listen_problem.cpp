/*
 * Judges the address from its kind and two flags alone, without opening a socket or file.
 */
#include "gateway/access/listen_problem.h"

namespace tarvo::gateway {

QString listenProblem(const QHostAddress& address, bool haveTls, bool haveUsers) {
    if (address.isNull()) return QStringLiteral("the listen address is no IP address");
    if (address.isLoopback()) return {};
    QStringList missing;
    if (!haveTls) missing << QStringLiteral("TLS (certificate= and key= in [server])");
    if (!haveUsers) missing << QStringLiteral("user accounts (users= in [server])");
    if (missing.isEmpty()) return {};
    return QStringLiteral("listening on %1 reaches beyond this machine and needs %2")
        .arg(address.toString(), missing.join(QStringLiteral(" and ")));
}

} // namespace tarvo::gateway
