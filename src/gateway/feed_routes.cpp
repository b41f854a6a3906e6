/*
 * Registers the feed paths and tells WebSocket upgrades from plain requests.
 */
#include "gateway/feed_routes.h"

#include <QHttpServer>

namespace tarvo::gateway {

namespace {

constexpr QByteArrayView kUpgradeHeader = "Upgrade";
constexpr QByteArrayView kWebSocketProtocol = "websocket";

} // namespace

bool isWebSocketUpgrade(const QHttpServerRequest& request) {
    for (const auto& [name, value] : request.headers()) {
        // Neither the header name nor its value depends on case, so "upgrade: WebSocket" counts as
        // well.
        if (name.compare(kUpgradeHeader, Qt::CaseInsensitive) == 0 &&
            value.trimmed().compare(kWebSocketProtocol, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void routeFeeds(QHttpServer& server, const PlainRequestHandler& plain) {
    // Holds a copy of plain, since the routes are called long after routeFeeds() has returned.
    const auto feed = [plain](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
        if (!isWebSocketUpgrade(request)) plain(request, std::move(responder));
    };
    server.route(QString::fromLatin1(kFleetFeedRule), feed);
    // The rule's argument must appear in the signature, but the unit name is ignored here; plain
    // gets the whole request and can read the path itself.
    server.route(QString::fromLatin1(kPanelFeedRule),
                 [feed](const QString&, const QHttpServerRequest& request, QHttpServerResponder&& responder) {
                     feed(request, std::move(responder));
                 });
}

} // namespace tarvo::gateway
