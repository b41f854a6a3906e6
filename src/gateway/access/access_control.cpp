/*
 * Works out who sends a request and whether that role may do what is asked. Plain HTTP requests
 * and upgrade requests are both reduced to a header list and a peer address, so identifyBy applies
 * one set of rules to them. With user accounts the token in the headers is looked up among the
 * sessions; without accounts the peer address alone decides. admit adds the role check and turns a
 * failure into a finished answer.
 */
#include "gateway/access/access_control.h"

#include "gateway/access/error_answer.h"
#include "gateway/access/presented_token.h"
#include "gateway/access/users_file.h"

namespace tarvo::gateway {

namespace {

const QString kLocalUser = QStringLiteral("local");
constexpr QByteArrayView kAuthorizationHeader = "Authorization";
constexpr QByteArrayView kCookieHeader = "Cookie";
constexpr QByteArrayView kChallengeHeader = "WWW-Authenticate";
constexpr QByteArrayView kChallenge = "Bearer";

} // namespace

AccessControl::AccessControl(Options options)
    : users_(std::move(options.users)), sessions_(options.clock, options.sessionLifetime), throttle_(options.clock) {}

// An unreadable users file gives null instead of an object without users, because that state
// admits loopback peers as Engineer with no login. error may be null.
std::unique_ptr<AccessControl> AccessControl::fromConfig(const ServerAccessConfig& config, QString* error) {
    Options options;
    if (config.haveUsers()) {
        UsersFileRead read = readUsersFile(config.usersPath);
        if (!read.users) {
            if (error) *error = read.error;
            return nullptr;
        }
        options.users = std::move(read.users);
    }
    return std::make_unique<AccessControl>(std::move(options));
}

QByteArray AccessControl::presentedToken(const HeaderList& headers) {
    // Header names are matched without regard to case; a bearer token goes before a cookie.
    QByteArray bearer;
    QByteArray cookie;
    // The loop runs to the end because a bearer token may follow the cookie and still has to win.
    // A header that yields no token leaves its slot empty, so a later one of the same name can
    // fill it.
    for (const auto& [name, value] : headers) {
        if (bearer.isEmpty() && name.compare(kAuthorizationHeader, Qt::CaseInsensitive) == 0) {
            bearer = bearerToken(value);
        } else if (cookie.isEmpty() && name.compare(kCookieHeader, Qt::CaseInsensitive) == 0) {
            cookie = sessionTokenFromCookie(value);
        }
    }
    return bearer.isEmpty() ? cookie : bearer;
}

std::optional<Identity> AccessControl::identifyBy(const HeaderList& headers, const QHostAddress& peer) const {
    if (!users_) {
        if (!peer.isLoopback()) return std::nullopt;
        return Identity{kLocalUser, Role::Engineer};
    }
    const QByteArray token = presentedToken(headers);
    if (token.isEmpty()) return std::nullopt;
    return sessions_.find(token);
}

std::optional<Identity> AccessControl::identify(const QHttpServerRequest& request) const {
    return identifyBy(request.headers(), request.remoteAddress());
}

std::optional<Identity> AccessControl::identify(const QNetworkRequest& upgrade, const QHostAddress& peer) const {
    HeaderList headers;
    for (const QByteArray& name : upgrade.rawHeaderList()) headers.append({name, upgrade.rawHeader(name)});
    return identifyBy(headers, peer);
}

std::variant<Identity, QHttpServerResponse> AccessControl::admit(const QHttpServerRequest& request, Role needed) const {
    const std::optional<Identity> identity = identify(request);
    if (!identity) {
        QHttpServerResponse refusal =
            errorAnswer(QHttpServerResponse::StatusCode::Unauthorized, QStringLiteral("unauthorized"),
                        users_ ? QStringLiteral("Log in first (POST /api/v1/login).")
                               : QStringLiteral("Without user accounts only this machine is admitted."));
        // HTTP requires a 401 answer to name an authentication scheme in this header.
        refusal.addHeader(kChallengeHeader.toByteArray(), kChallenge.toByteArray());
        return refusal;
    }
    // The sender is known here, so the answer is 403 and carries no login challenge.
    if (!roleAllows(identity->role, needed)) {
        return errorAnswer(QHttpServerResponse::StatusCode::Forbidden, QStringLiteral("forbidden"),
                           QStringLiteral("The role %1 may not do this; it needs %2.")
                               .arg(roleName(identity->role), roleName(needed)));
    }
    return *identity;
}

} // namespace tarvo::gateway
