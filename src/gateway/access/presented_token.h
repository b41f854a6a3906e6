#pragma once
#include <QByteArray>
#include <QByteArrayView>

namespace tarvo::gateway {

// The cookie that carries a browser's session token.
inline constexpr QByteArrayView kSessionCookieName = "tarvo_session";

// The session token in a Cookie header's value ("a=1; tarvo_session=TOKEN"),
// or empty when it names none. The first cookie of that name counts.
QByteArray sessionTokenFromCookie(QByteArrayView cookieHeader);

// The token of an Authorization header's value "Bearer TOKEN" (the scheme in
// any case), or empty for any other scheme or form.
QByteArray bearerToken(QByteArrayView authorizationHeader);

} // namespace tarvo::gateway
