#pragma once
#include "gateway/access/access_control.h"
#include "gateway/access/request_limits.h"

#include <QHttpServer>
#include <QSslConfiguration>
#include <QWebSocket>
#include <memory>
#include <optional>
#include <vector>

namespace tarvo::testing {

// A real HTTP server on a free port (of the loopback address unless told otherwise) with the access control's
// login routes and two guarded routes that answer with the caller's identity:
//   GET  /api/v1/units  (viewer)
//   POST /api/v1/units/<name>/preset (operator)
// and a WebSocket feed on /api/v1/stream that sends "USER ROLE" to an identified
// caller and closes the socket of anyone else.
class GuardedServer {
public:
    explicit GuardedServer(gateway::AccessControl::Options options, std::optional<QSslConfiguration> tls = std::nullopt,
                           gateway::RequestLimits limits = {},
                           const QHostAddress& address = QHostAddress(QHostAddress::LocalHost));

    QString url(const QString& path) const;
    quint16 port() const { return port_; }
    gateway::AccessControl& access() { return *access_; }

private:
    void takeWebSockets();

    std::unique_ptr<gateway::AccessControl> access_;
    QHttpServer server_;
    std::vector<std::unique_ptr<QWebSocket>> webSockets_;
    quint16 port_ = 0;
    bool tls_ = false;
};

} // namespace tarvo::testing
