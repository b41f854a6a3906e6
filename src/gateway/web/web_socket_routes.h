#pragma once
#include <QObject>

class QHttpServer;
class QHttpServerRequest;
class QHttpServerResponder;

namespace tarvo::gateway {

class FleetFeed;
class PanelViewerHub;

// The WebSockets of the server's port, each to the feed its path names:
// the fleet feed or a unit's panel. Any other path is closed with 1008.
// The server upgrades only a request that a route has taken without
// answering, so the two paths have routes of their own: an upgrade is left
// to the WebSocket, a plain request is answered 426 Upgrade Required.
class WebSocketRoutes final : public QObject {
    Q_OBJECT
public:
    WebSocketRoutes(QHttpServer& server, PanelViewerHub& panels, FleetFeed& fleet, QObject* parent = nullptr);

private:
    void takePending();
    static void upgradeOnly(const QHttpServerRequest& request, QHttpServerResponder&& responder);

    QHttpServer& server_;
    PanelViewerHub& panels_;
    FleetFeed& fleet_;
};

} // namespace tarvo::gateway
