/*
 * Compares the scheme, host and port of a WebSocket request's Origin with those of the address it
 * was made to, and refuses at the first mismatch.
 */
#include "gateway/web/same_origin.h"

namespace tarvo::gateway {

namespace {
constexpr int kHttpPort = 80;
constexpr int kHttpsPort = 443;
} // namespace

bool sameOrigin(const QString& origin, const QUrl& requestUrl) {
    if (origin.isEmpty()) return true;
    const QUrl page(origin, QUrl::StrictMode);
    // An origin has no path, so even a trailing slash is refused, and so is "null", which parses
    // as a path.
    if (!page.isValid() || !page.path().isEmpty() || page.hasQuery() || !page.userInfo().isEmpty()) return false;
    const QString socketScheme = requestUrl.scheme().toLower();
    const QString pageScheme = page.scheme().toLower();
    const bool secure = socketScheme == QLatin1String("wss");
    if (!secure && socketScheme != QLatin1String("ws")) return false;
    if (pageScheme != (secure ? QLatin1String("https") : QLatin1String("http"))) return false;
    const int defaultPort = secure ? kHttpsPort : kHttpPort;
    return page.host().compare(requestUrl.host(), Qt::CaseInsensitive) == 0 && !page.host().isEmpty() &&
           page.port(defaultPort) == requestUrl.port(defaultPort);
}

} // namespace tarvo::gateway
