#pragma once
#include <QHostAddress>
#include <QString>

namespace tarvo::gateway {

// Why the gateway must not listen on `address`, or empty when it may: a
// loopback address is fine as it is; any other address (the network) needs
// both TLS (certificate and key) and a users file.
QString listenProblem(const QHostAddress& address, bool haveTls, bool haveUsers);

} // namespace tarvo::gateway
