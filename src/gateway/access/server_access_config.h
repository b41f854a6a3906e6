#pragma once
#include <QHostAddress>
#include <QSettings>
#include <QString>

namespace tarvo::gateway {

// The [server] group of the gateway's configuration, as far as access goes:
//   listen=127.0.0.1:8080      address and port ("[::1]:8080" for IPv6)
//   certificate=PATH           the TLS certificate chain (PEM)
//   key=PATH                   its private key (PEM)
//   users=PATH                 the users file; without it only loopback requests are admitted
struct ServerAccessConfig {
    static constexpr quint16 kDefaultPort = 8080;

    QHostAddress address{QHostAddress::LocalHost};
    quint16 port = kDefaultPort;
    QString certificatePath;
    QString keyPath;
    QString usersPath;
    QString error; // why `listen=` could not be read, else empty

    bool haveTls() const { return !certificatePath.isEmpty() && !keyPath.isEmpty(); }
    bool haveUsers() const { return !usersPath.isEmpty(); }
};

ServerAccessConfig readServerAccessConfig(QSettings& settings);

} // namespace tarvo::gateway
