/*
 * Routes incoming WebSockets to the feeds. A request on either path first meets upgradeOnly, which
 * leaves an upgrade unanswered for the handshake. The finished socket then waits in the server's
 * queue until takePending offers it to the feeds.
 */
#include "gateway/web/web_socket_routes.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QWebSocket>

#include "gateway/web/fleet_feed.h"
#include "gateway/web/panel_viewer_hub.h"
#include "gateway/web/web_close_codes.h"

namespace tarvo::gateway {

WebSocketRoutes::WebSocketRoutes(QHttpServer& server, PanelViewerHub& panels, FleetFeed& fleet, QObject* parent)
    : QObject(parent), server_(server), panels_(panels), fleet_(fleet) {
    connect(&server_, &QAbstractHttpServer::newWebSocketConnection, this, &WebSocketRoutes::takePending);
    server_.route(FleetFeed::kPath, [](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
        upgradeOnly(request, std::move(responder));
    });
    server_.route(QString::fromLatin1(PanelViewerHub::kPathPrefix) + QStringLiteral("<arg>") +
                      QString::fromLatin1(PanelViewerHub::kPathSuffix),
                  [](const QString&, const QHttpServerRequest& request, QHttpServerResponder&& responder) {
                      upgradeOnly(request, std::move(responder));
                  });
}

void WebSocketRoutes::upgradeOnly(const QHttpServerRequest& request, QHttpServerResponder&& responder) {
    // The value is compared without regard to case, as clients may write WebSocket. A missing
    // header reads as empty and so gets the 426.
    if (request.value(QByteArrayLiteral("upgrade")).compare(QByteArrayLiteral("websocket"), Qt::CaseInsensitive) == 0)
        return; // nothing written: the socket goes to the WebSocket handshake
    responder.write(QByteArrayLiteral("This address takes WebSocket connections only.\n"), "text/plain",
                    QHttpServerResponder::StatusCode::UpgradeRequired);
}

void WebSocketRoutes::takePending() {
    while (server_.hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> socket = server_.nextPendingWebSocketConnection();
        if (!socket) continue;
        // A feed that returns false must leave the socket in place, since the next feed and the
        // close below still use it.
        if (fleet_.accept(socket) || panels_.accept(socket)) continue;
        socket->close(static_cast<QWebSocketProtocol::CloseCode>(close_code::PolicyViolation), "no such feed");
        // The socket leaves its owner and is deleted from the event loop, not at once, so the
        // closing handshake can still go out.
        socket.release()->deleteLater();
    }
}

} // namespace tarvo::gateway
