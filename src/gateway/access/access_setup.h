#pragma once
#include "gateway/access/access_control.h"
#include "gateway/access/server_access_config.h"

#include <QSslConfiguration>
#include <QStringList>
#include <memory>
#include <optional>

namespace tarvo::gateway {

// Everything access needs at start-up, read from the [server] group: the
// access control (with the users file read), the TLS set-up, and every
// problem found. The gateway starts only when `problems` is empty, and
// --check-config reports them all.
struct AccessSetup {
    std::unique_ptr<AccessControl> access;
    std::optional<QSslConfiguration> tls;
    QStringList problems;
};

AccessSetup prepareAccess(const ServerAccessConfig& config);

} // namespace tarvo::gateway
