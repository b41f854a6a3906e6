/*
 * Drains the server's queue of upgraded sockets on its signal and offers each to the fleet feed
 * first, then to the panels, closing those that neither takes.
 */
#include "gateway/web/feed_sockets.h"

#include <QHttpServer>
#include <QWebSocket>

#include "gateway/web/fleet_feed.h"
#include "gateway/web/panel_viewer_hub.h"
#include "gateway/web/web_close_codes.h"

namespace tarvo::gateway {

FeedSockets::FeedSockets(QHttpServer& server, PanelViewerHub& panels, FleetFeed& fleet, QObject* parent)
    : QObject(parent), server_(server), panels_(panels), fleet_(fleet) {
    connect(&server_, &QAbstractHttpServer::newWebSocketConnection, this, &FeedSockets::takePending);
}

void FeedSockets::takePending() {
    while (server_.hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> socket = server_.nextPendingWebSocketConnection();
        if (!socket) continue;
        if (fleet_.accept(socket) || panels_.accept(socket)) continue;
        // Both accept calls take the pointer by reference; the close relies on a refusal leaving
        // it filled.
        socket->close(static_cast<QWebSocketProtocol::CloseCode>(close_code::PolicyViolation), "no such feed");
        socket.release()->deleteLater();
    }
}

} // namespace tarvo::gateway
