/*
 * Turns the [server] group into what the gateway starts with. Each step adds its problems to one
 * list instead of stopping, so a single run can report several. The TLS files are read first, then
 * the users file, and last the listen address is judged.
 */
#include "gateway/access/access_setup.h"

#include "gateway/access/listen_problem.h"
#include "gateway/access/tls_files.h"

namespace tarvo::gateway {

AccessSetup prepareAccess(const ServerAccessConfig& config) {
    AccessSetup setup;
    if (!config.error.isEmpty()) setup.problems << config.error;
    // True when exactly one of the two paths is named. With only the certificate given, the
    // message reads "[server] names certificate= without key=".
    if (config.certificatePath.isEmpty() != config.keyPath.isEmpty()) {
        setup.problems << QStringLiteral("[server] names %1 without %2")
                              .arg(config.keyPath.isEmpty() ? QStringLiteral("certificate=") : QStringLiteral("key="),
                                   config.keyPath.isEmpty() ? QStringLiteral("key=") : QStringLiteral("certificate="));
    } else if (config.haveTls()) {
        TlsFilesRead tls = readTlsFiles(config.certificatePath, config.keyPath);
        if (tls.configuration) {
            setup.tls = std::move(tls.configuration);
        } else {
            setup.problems << tls.error;
        }
    }
    QString usersError;
    setup.access = AccessControl::fromConfig(config, &usersError);
    // A null access control always comes with its reason in usersError.
    if (!setup.access) setup.problems << usersError;
    if (config.error.isEmpty()) {
        // Judged by what was named, so that a missing file is reported once, as itself.
        const QString problem = listenProblem(config.address, config.haveTls(), config.haveUsers());
        if (!problem.isEmpty()) setup.problems << problem;
    }
    return setup;
}

} // namespace tarvo::gateway
