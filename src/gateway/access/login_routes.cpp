// POST /api/v1/login and POST /api/v1/logout of AccessControl.
#include "gateway/access/access_control.h"
#include "gateway/access/audit_log.h"
#include "gateway/access/error_answer.h"
#include "gateway/access/password_hash.h"
#include "gateway/access/session_cookie.h"
#include "gateway/access/sodium_ready.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <sodium.h>

namespace tarvo::gateway {

namespace {

const QString kLoginPath = QStringLiteral("/api/v1/login");
const QString kLogoutPath = QStringLiteral("/api/v1/logout");
constexpr QByteArrayView kSetCookieHeader = "Set-Cookie";
constexpr QByteArrayView kRetryAfterHeader = "Retry-After";
constexpr QByteArrayView kNoStoreHeader = "Cache-Control";
constexpr QByteArrayView kNoStore = "no-store";
constexpr std::size_t kUnknownUserPasswordBytes = 32;

using Status = QHttpServerResponse::StatusCode;

struct LoginFields {
    QString user;
    QByteArray password;
    bool wantsToken = false;
};

// Gives nullopt for a body that is not a JSON object, lacks a text "user" or "password", or breaks
// the limits below. An empty body fails to parse and ends the same way. A "token" that is missing
// or not a boolean counts as false.
std::optional<LoginFields> loginFields(const QByteArray& body) {
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue user = object.value(QStringLiteral("user"));
    const QJsonValue password = object.value(QStringLiteral("password"));
    if (!user.isString() || !password.isString()) return std::nullopt;
    LoginFields fields{user.toString(), password.toString().toUtf8(),
                       object.value(QStringLiteral("token")).toBool(false)};
    // The size is taken after the conversion to UTF-8, so a letter outside ASCII uses two to four
    // bytes of the limit. The name is checked here because login() goes on to use it as a throttle
    // key and writes it to the log.
    if (!validUserName(fields.user) || fields.password.size() > kMaxPasswordBytes) return std::nullopt;
    return fields;
}

QString peerOf(const QHttpServerRequest& request) { return request.remoteAddress().toString(); }

} // namespace

// The handlers keep `this`, so the AccessControl must live for as long as the server may call
// them.
void AccessControl::registerRoutes(QHttpServer& server) {
    server.route(kLoginPath, QHttpServerRequest::Method::Post,
                 [this](const QHttpServerRequest& request) { return login(request); });
    server.route(kLogoutPath, QHttpServerRequest::Method::Post,
                 [this](const QHttpServerRequest& request) { return logout(request); });
}

// Both keys must be free, so the longer wait counts: 5 s left for the address and 20 s for the
// user name give 20 s.
std::chrono::milliseconds AccessControl::loginWait(const QString& peerKey, const QString& userKey) const {
    return std::max(throttle_.waitFor(peerKey), throttle_.waitFor(userKey));
}

// Needs users_ to be set, which login() checks first. True only for a name in the table, so the
// caller may then look the account up without a further check.
bool AccessControl::passwordAccepted(const QString& user, const QByteArray& password) {
    const auto account = users_->constFind(user);
    if (account == users_->cend()) {
        // The same work as for a known name, so that the answer's time does
        // not tell which names exist.
        if (unknownUserHash_.isEmpty() && sodiumReady()) {
            QByteArray random(kUnknownUserPasswordBytes, Qt::Uninitialized);
            randombytes_buf(random.data(), kUnknownUserPasswordBytes);
            unknownUserHash_ = hashPassword(random);
        }
        // The result is dropped on purpose: an unknown name is refused whatever the comparison
        // says.
        passwordMatches(password, unknownUserHash_);
        return false;
    }
    return passwordMatches(password, account->passwordHash);
}

// The order of steps matters. The wait is checked before the password, so a blocked try costs no
// hashing and is not counted as another failure. A session is opened only after the password is
// accepted, and the login is logged only once that session exists.
QHttpServerResponse AccessControl::login(const QHttpServerRequest& request) {
    if (!users_) {
        return errorAnswer(Status::NotFound, QStringLiteral("not_found"),
                           QStringLiteral("This gateway has no user accounts; it admits this machine only."));
    }
    const std::optional<LoginFields> fields = loginFields(request.body());
    if (!fields) {
        return errorAnswer(Status::BadRequest, QStringLiteral("bad_request"),
                           QStringLiteral("Expected {\"user\":NAME,\"password\":TEXT}."));
    }
    const QString peer = peerOf(request);
    const QString peerKey = QStringLiteral("peer ") + peer;
    const QString userKey = QStringLiteral("user ") + fields->user;
    if (const auto wait = loginWait(peerKey, userKey); wait.count() > 0) {
        AuditLog::access(QStringLiteral("login_throttled"), fields->user, peer);
        // Rounded up, as the header takes whole seconds: 4200 ms becomes 5 s. Rounded down, it
        // would invite a try that is still blocked.
        const auto seconds = std::chrono::ceil<std::chrono::seconds>(wait).count();
        QHttpServerResponse answer =
            errorAnswer(Status::TooManyRequests, QStringLiteral("too_many_requests"),
                        QStringLiteral("Too many failed logins; try again in %1 s.").arg(seconds));
        answer.addHeader(kRetryAfterHeader.toByteArray(), QByteArray::number(static_cast<qlonglong>(seconds)));
        return answer;
    }
    if (!passwordAccepted(fields->user, fields->password)) {
        // A failure counts against both keys: the address slows one caller who tries many names,
        // the name slows many callers who try one account. The fifth failure in a row blocks a key
        // for 5 s, the sixth for 10 s, the seventh for 20 s, up to 900 s.
        throttle_.recordFailure(peerKey);
        throttle_.recordFailure(userKey);
        AuditLog::access(QStringLiteral("login_failed"), fields->user, peer);
        return errorAnswer(Status::Unauthorized, QStringLiteral("unauthorized"),
                           QStringLiteral("Wrong user name or password."));
    }
    throttle_.recordSuccess(peerKey);
    throttle_.recordSuccess(userKey);
    // The name is in the table, since passwordAccepted found it there. Should value() return a
    // temporary, the const reference keeps it alive to the end of the function.
    const UserAccount& account = users_->value(fields->user);
    const QByteArray token = sessions_.open(Identity{account.user, account.role});
    // An empty token means that no session was opened, so the answer must carry no cookie.
    if (token.isEmpty()) {
        return errorAnswer(Status::ServiceUnavailable, QStringLiteral("unavailable"),
                           QStringLiteral("No session could be made."));
    }
    AuditLog::access(QStringLiteral("login"), account.user, peer);
    QJsonObject body{{QStringLiteral("user"), account.user},
                     {QStringLiteral("role"), roleName(account.role)},
                     {QStringLiteral("expiresInSeconds"), static_cast<qint64>(sessions_.lifetime().count())}};
    // The cookie is set in either case; the token appears in the body only for clients that ask,
    // which then send it as a Bearer header.
    if (fields->wantsToken) body.insert(QStringLiteral("token"), QString::fromLatin1(token));
    QHttpServerResponse answer(body);
    answer.addHeader(kSetCookieHeader.toByteArray(), sessionCookie(token, sessions_.lifetime()));
    // Keeps caches from storing an answer that holds a session token.
    answer.addHeader(kNoStoreHeader.toByteArray(), kNoStore.toByteArray());
    return answer;
}

QHttpServerResponse AccessControl::logout(const QHttpServerRequest& request) {
    // Without accounts identify() would admit a loopback caller who has no session to end, so it
    // is not asked and the answer is 401. The identity is taken before the session is closed,
    // because the log line and the answer need the user's name.
    const std::optional<Identity> identity = users_ ? identify(request) : std::nullopt;
    if (!identity || !sessions_.close(presentedToken(request.headers()))) {
        return errorAnswer(Status::Unauthorized, QStringLiteral("unauthorized"), QStringLiteral("No session."));
    }
    AuditLog::access(QStringLiteral("logout"), identity->user, peerOf(request));
    QHttpServerResponse answer(QJsonObject{{QStringLiteral("user"), identity->user}});
    answer.addHeader(kSetCookieHeader.toByteArray(), endedSessionCookie());
    return answer;
}

} // namespace tarvo::gateway
