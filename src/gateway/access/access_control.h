#pragma once
#include "gateway/access/access_clock.h"
#include "gateway/access/identity.h"
#include "gateway/access/login_throttle.h"
#include "gateway/access/server_access_config.h"
#include "gateway/access/session_store.h"
#include "gateway/access/users_table.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QNetworkRequest>
#include <memory>
#include <optional>
#include <variant>

namespace tarvo::gateway {

// Who may use the gateway. Without user accounts it admits every request
// from a loopback address as {"local", Engineer} and nothing else. With
// accounts a request carries a session: the cookie "tarvo_session" that
// POST /api/v1/login sets, or "Authorization: Bearer TOKEN" with the token
// the login gives when asked for one. Used on the HTTP server's thread only.
class AccessControl {
public:
    struct Options {
        std::optional<UsersTable> users; // nullopt: no accounts, loopback only
        AccessClock clock = steadyAccessClock();
        std::chrono::seconds sessionLifetime = SessionStore::kDefaultLifetime;
    };

    explicit AccessControl(Options options);

    // From the [server] configuration: reads the users file when one is
    // named. nullptr, with `error` set, when the file cannot be used.
    static std::unique_ptr<AccessControl> fromConfig(const ServerAccessConfig& config, QString* error);

    bool hasAccounts() const { return users_.has_value(); }

    // Who made `request`; nullopt when nobody is known (answer 401).
    std::optional<Identity> identify(const QHttpServerRequest& request) const;

    // Who opened a WebSocket: `upgrade` is the socket's request
    // (QWebSocket::request()), `peer` its peer address. Close the socket
    // when nullopt.
    std::optional<Identity> identify(const QNetworkRequest& upgrade, const QHostAddress& peer) const;

    // The request's identity when it may do what needs `needed`, else the
    // answer to send: 401 for an unknown caller, 403 for too small a role.
    std::variant<Identity, QHttpServerResponse> admit(const QHttpServerRequest& request, Role needed) const;

    // Registers POST /api/v1/login and POST /api/v1/logout on `server`.
    void registerRoutes(QHttpServer& server);

    QHttpServerResponse login(const QHttpServerRequest& request);
    QHttpServerResponse logout(const QHttpServerRequest& request);

private:
    using HeaderList = QList<QPair<QByteArray, QByteArray>>;
    static QByteArray presentedToken(const HeaderList& headers);
    std::optional<Identity> identifyBy(const HeaderList& headers, const QHostAddress& peer) const;
    std::chrono::milliseconds loginWait(const QString& peerKey, const QString& userKey) const;
    bool passwordAccepted(const QString& user, const QByteArray& password);

    std::optional<UsersTable> users_;
    SessionStore sessions_;
    LoginThrottle throttle_;
    QByteArray unknownUserHash_; // checked for unknown names, so they take as long as known ones
};

} // namespace tarvo::gateway
