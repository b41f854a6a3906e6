/*
 * Runs an HTTP or HTTPS server whose guarded routes show what the access control decided. The
 * constructor registers the login routes and its own before it starts to listen, so no request can
 * arrive ahead of its route. A GET or POST goes through admit(), which yields an identity to echo
 * or a refusal to send; a WebSocket passes its route first and is judged in takeWebSockets() once
 * the upgrade is done. The server works from the thread's event loop, so a test has to keep that
 * running while it waits.
 */
#include "gateway/access/support/guarded_server.h"

#include "gateway/access/bounded_listen.h"

#include <QJsonObject>
#include <stdexcept>

namespace tarvo::testing {

namespace {

QHttpServerResponse identityAnswer(const gateway::Identity& identity, const QString& extra = {}) {
    return QHttpServerResponse(QJsonObject{{QStringLiteral("user"), identity.user},
                                           {QStringLiteral("role"), gateway::roleName(identity.role)},
                                           {QStringLiteral("unit"), extra}});
}

} // namespace

GuardedServer::GuardedServer(gateway::AccessControl::Options options, std::optional<QSslConfiguration> tls,
                             gateway::RequestLimits limits, const QHostAddress& address)
    : access_(std::make_unique<gateway::AccessControl>(std::move(options))), tls_(tls.has_value()) {
    access_->registerRoutes(server_);
    server_.route("/api/v1/units", QHttpServerRequest::Method::Get, [this](const QHttpServerRequest& request) {
        auto admitted = access_->admit(request, gateway::Role::Viewer);
        // admit() gives a variant: a refusal is sent as it is, and the std::get below is reached
        // only when an identity is held.
        if (auto* refusal = std::get_if<QHttpServerResponse>(&admitted)) return std::move(*refusal);
        return identityAnswer(std::get<gateway::Identity>(admitted));
    });
    server_.route("/api/v1/units/<arg>/preset", QHttpServerRequest::Method::Post,
                  [this](const QString& unit, const QHttpServerRequest& request) {
                      auto admitted = access_->admit(request, gateway::Role::Operator);
                      if (auto* refusal = std::get_if<QHttpServerResponse>(&admitted)) return std::move(*refusal);
                      return identityAnswer(std::get<gateway::Identity>(admitted), unit);
                  });
    // The server hands on a WebSocket upgrade only for a path that has a
    // route, and sends what that route answers first: for an upgrade it must
    // answer nothing.
    server_.route("/api/v1/stream", [](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
        if (request.value("Upgrade").compare("websocket", Qt::CaseInsensitive) != 0) {
            responder.write(QHttpServerResponder::StatusCode::UpgradeRequired);
        }
    });
    QObject::connect(&server_, &QAbstractHttpServer::newWebSocketConnection, [this] { takeWebSockets(); });
    const gateway::BoundedListen listening = gateway::listenBounded(server_, address, 0, tls, limits);
    // Port 0 asked the system for a free port, so the real one is known only from the result,
    // where 0 means that listening failed.
    if (listening.port == 0) throw std::runtime_error(listening.error.toStdString());
    port_ = listening.port;
}

void GuardedServer::takeWebSockets() {
    while (server_.hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> socket = server_.nextPendingWebSocketConnection();
        const auto identity = access_->identify(socket->request(), socket->peerAddress());
        if (identity) {
            socket->sendTextMessage(identity->user + u' ' + gateway::roleName(identity->role));
        } else {
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("unauthorized"));
        }
        // A refused socket is kept too: destroying it at the end of this pass could cut the
        // connection before the close frame has gone out.
        webSockets_.push_back(std::move(socket));
    }
}

QString GuardedServer::url(const QString& path) const {
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(tls_ ? "https" : "http").arg(port_).arg(path);
}

} // namespace tarvo::testing
