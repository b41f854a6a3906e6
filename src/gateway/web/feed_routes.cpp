/*
 * Registers the feed paths as routes that stay silent for a WebSocket upgrade and pass other
 * requests to a plain handler, with isWebSocketUpgrade making that choice.
 */
#include "gateway/web/feed_routes.h"

#include <QHttpServer>

#include "gateway/web/fleet_feed.h"
#include "gateway/web/panel_viewer_hub.h"

namespace tarvo::gateway {

namespace {

constexpr QByteArrayView kUpgradeHeader = "Upgrade";
constexpr QByteArrayView kWebSocketProtocol = "websocket";
constexpr QByteArrayView kUpgradeOnly = "This address takes WebSocket connections only.\n";

void answerUpgradeRequired(const QHttpServerRequest&, QHttpServerResponder&& responder) {
    responder.write(kUpgradeOnly.toByteArray(), "text/plain", QHttpServerResponder::StatusCode::UpgradeRequired);
}

} // namespace

bool isWebSocketUpgrade(const QHttpServerRequest& request) {
    for (const auto& [name, value] : request.headers()) {
        // Both comparisons ignore case, and the trimmed value must be websocket as a whole: a list
        // such as "websocket, h2c" does not match.
        if (name.compare(kUpgradeHeader, Qt::CaseInsensitive) == 0 &&
            value.trimmed().compare(kWebSocketProtocol, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void routeFeeds(QHttpServer& server, PlainRequestHandler plain) {
    // Settled before the lambda below copies the handler, so both routes hold a callable one.
    if (!plain) plain = &answerUpgradeRequired;
    const auto feed = [plain](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
        if (!isWebSocketUpgrade(request)) plain(request, std::move(responder));
    };
    server.route(QString::fromLatin1(FleetFeed::kPath), feed);
    // The placeholder's text arrives as the lambda's first argument and goes unused, because the
    // choice depends on the headers alone.
    server.route(QString::fromLatin1(PanelViewerHub::kPathPrefix) + QStringLiteral("<arg>") +
                     QString::fromLatin1(PanelViewerHub::kPathSuffix),
                 [feed](const QString&, const QHttpServerRequest& request, QHttpServerResponder&& responder) {
                     feed(request, std::move(responder));
                 });
}

} // namespace tarvo::gateway
