#pragma once
#include <QObject>

class QHttpServer;

namespace tarvo::gateway {

class FleetFeed;
class PanelViewerHub;

// The WebSockets of the server's port, each handed to the feed its path
// names: the fleet feed or a unit's panel. Any other path is closed with
// 1008. The server upgrades only a request of a path with a route (see
// routeFeeds).
class FeedSockets final : public QObject {
    Q_OBJECT
public:
    FeedSockets(QHttpServer& server, PanelViewerHub& panels, FleetFeed& fleet, QObject* parent = nullptr);

private:
    void takePending();

    QHttpServer& server_;
    PanelViewerHub& panels_;
    FleetFeed& fleet_;
};

} // namespace tarvo::gateway
