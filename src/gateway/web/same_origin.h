#pragma once
#include <QString>
#include <QUrl>

namespace tarvo::gateway {

// Whether a WebSocket's Origin is the page's own: the origin's scheme
// (http for ws, https for wss), host and port are those the request was
// made to. A request without an Origin comes from no browser page and is
// let through (its credentials still decide); "null" and every other site
// are refused.
bool sameOrigin(const QString& origin, const QUrl& requestUrl);

} // namespace tarvo::gateway
