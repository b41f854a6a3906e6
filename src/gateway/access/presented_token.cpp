/*
 * Extracts a client's token from the value of a Cookie or Authorization header, working on views
 * and copying only the token returned; the result is empty for every form that yields none.
 */
#include "gateway/access/presented_token.h"

namespace tarvo::gateway {

namespace {

constexpr QByteArrayView kBearerScheme = "bearer";
constexpr char kCookieSeparator = ';';
constexpr char kNameValueSeparator = '=';

} // namespace

QByteArray sessionTokenFromCookie(QByteArrayView cookieHeader) {
    for (qsizetype start = 0; start < cookieHeader.size();) {
        qsizetype end = cookieHeader.indexOf(kCookieSeparator, start);
        if (end < 0) end = cookieHeader.size();
        const QByteArrayView pair = cookieHeader.sliced(start, end - start).trimmed();
        // Just past the separator; for the last pair this is one beyond the end, which stops the
        // loop.
        start = end + 1;
        const qsizetype equals = pair.indexOf(kNameValueSeparator);
        if (equals < 0) continue;
        if (pair.first(equals).trimmed() == kSessionCookieName) return pair.sliced(equals + 1).trimmed().toByteArray();
    }
    return {};
}

QByteArray bearerToken(QByteArrayView authorizationHeader) {
    const QByteArrayView value = authorizationHeader.trimmed();
    // The size is tested first so that at() stays within the value: "Bearer" alone has 6 bytes and
    // is turned away before index 6 is looked at.
    if (value.size() <= kBearerScheme.size() || value.at(kBearerScheme.size()) != ' ') return {};
    if (value.first(kBearerScheme.size()).compare(kBearerScheme, Qt::CaseInsensitive) != 0) return {};
    const QByteArrayView token = value.sliced(kBearerScheme.size() + 1).trimmed();
    if (token.contains(' ')) return {};
    return token.toByteArray();
}

} // namespace tarvo::gateway
