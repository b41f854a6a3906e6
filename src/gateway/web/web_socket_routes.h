#pragma once
#include <QObject>

class QAbstractHttpServer;

namespace tarvo::gateway {

class FleetFeed;
class PanelViewerHub;

// The WebSockets of the server's port, each to the feed its path names:
// the fleet feed or a unit's panel. Any other path is closed with 1008.
class WebSocketRoutes final : public QObject {
    Q_OBJECT
public:
    WebSocketRoutes(QAbstractHttpServer& server, PanelViewerHub& panels, FleetFeed& fleet, QObject* parent = nullptr);

private:
    void takePending();

    QAbstractHttpServer& server_;
    PanelViewerHub& panels_;
    FleetFeed& fleet_;
};

} // namespace tarvo::gateway
