#pragma once
#include <QHostAddress>
#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "gateway/access/identity.h"
#include "gateway/web/viewer_admission.h"

class QHttpServer;
class QNetworkRequest;

namespace tarvo::gateway {

class Fleet;
class FleetFeed;
class FleetPanels;
class FleetStatusSource;
class PanelViewerHub;
class FeedSockets;

// Tells who opens a WebSocket from its upgrade request and the peer's
// address; nothing: the caller is not known (the socket is closed).
using SocketIdentify = std::function<std::optional<Identity>(const QNetworkRequest&, const QHostAddress& peer)>;

class AccessControl;

// The caller of a WebSocket as `access` tells it (which must outlive the
// function): a session's user, or without accounts the local engineer on a
// loopback address.
SocketIdentify socketIdentifyOf(const AccessControl& access);

// What a caller may do with a unit's panel: the panel reaches every
// parameter of the unit, so only an Engineer works it; an Operator or a
// Viewer watches it.
ViewerRights viewerRightsOf(const Identity& who);

// Admission of the web front's WebSockets through identify.
ViewerAdmission viewerAdmission(SocketIdentify identify);

// The browser pages on the gateway's server: / (the fleet), /unit/NAME (a
// unit's panel), their files, and the WebSockets of the fleet feed and of
// each unit's panel, fed by the gateway's units (the API server gives
// their paths the routes an upgrade needs). Lives on the server's
// thread as long as the server (it is usually its child).
class WebFront final : public QObject {
    Q_OBJECT
public:
    WebFront(QHttpServer& server, Fleet& fleet, SocketIdentify identify, QObject* parent = nullptr);
    ~WebFront() override;

private:
    // Closes the panel viewers of units that were removed or replaced.
    void unitsChanged();

    Fleet& fleet_;
    std::map<QString, quint64> workers_; // unit -> its worker's serial
    std::unique_ptr<FleetStatusSource> source_;
    std::unique_ptr<FleetPanels> panels_;
    std::unique_ptr<FleetFeed> feed_;
    std::unique_ptr<PanelViewerHub> hub_;
    std::unique_ptr<FeedSockets> sockets_;
};

} // namespace tarvo::gateway
