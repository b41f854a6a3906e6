/*
 * Builds the Set-Cookie values that start and end a session through one helper, so both carry the
 * same name and attributes.
 */
#include "gateway/access/session_cookie.h"

#include "gateway/access/presented_token.h"

namespace tarvo::gateway {

namespace {

constexpr QByteArrayView kAttributes = "; Path=/; HttpOnly; Secure; SameSite=Strict";

QByteArray cookie(const QByteArray& value, std::chrono::seconds maxAge) {
    return kSessionCookieName.toByteArray() + '=' + value + kAttributes.toByteArray() +
           "; Max-Age=" + QByteArray::number(static_cast<qlonglong>(maxAge.count()));
}

} // namespace

QByteArray sessionCookie(const QByteArray& token, std::chrono::seconds lifetime) { return cookie(token, lifetime); }

// A Max-Age of 0 makes the browser drop the cookie; it hits the stored one because name and path
// are the same.
QByteArray endedSessionCookie() { return cookie({}, std::chrono::seconds::zero()); }

} // namespace tarvo::gateway
