/*
 * Builds the chain from the gateway's units to the browsers' sockets: adapters over the fleet feed
 * the status feed and the panel hub, and FeedSockets joins both to the server. The two share one
 * admission, which turns an upgrade request and a peer address into rights. Later fleet changes
 * reach the hub through unitsChanged.
 */
#include "gateway/web_front.h"

#include <QHttpServer>
#include <QNetworkRequest>
#include <QWebSocket>

#include "gateway/access/access_control.h"
#include "gateway/fleet.h"
#include "gateway/fleet_web_adapters.h"
#include "gateway/unit_worker.h"
#include "gateway/web/fleet_feed.h"
#include "gateway/web/panel_viewer_hub.h"
#include "gateway/web/static_files.h"
#include "gateway/web/feed_sockets.h"

namespace tarvo::gateway {

SocketIdentify socketIdentifyOf(const AccessControl& access) {
    return
        [&access](const QNetworkRequest& upgrade, const QHostAddress& peer) { return access.identify(upgrade, peer); };
}

ViewerRights viewerRightsOf(const Identity& who) { return ViewerRights{who.user, who.role == Role::Engineer}; }

ViewerAdmission viewerAdmission(SocketIdentify identify) {
    return [identify = std::move(identify)](const QWebSocket& socket) -> std::optional<ViewerRights> {
        const std::optional<Identity> who = identify(socket.request(), socket.peerAddress());
        if (!who) return std::nullopt;
        return viewerRightsOf(*who);
    };
}

WebFront::WebFront(QHttpServer& server, Fleet& fleet, SocketIdentify identify, QObject* parent)
    : QObject(parent), fleet_(fleet), source_(std::make_unique<FleetStatusSource>(fleet)),
      panels_(std::make_unique<FleetPanels>(fleet)) {
    const ViewerAdmission admission = viewerAdmission(std::move(identify));
    feed_ = std::make_unique<FleetFeed>(*source_, admission);
    hub_ = std::make_unique<PanelViewerHub>(*panels_, admission);
    StaticFiles::serve(server);
    sockets_ = std::make_unique<FeedSockets>(server, *hub_, *feed_);
    // This first call only fills workers_: the map is still empty, so no unit is reported gone.
    unitsChanged();
    connect(&fleet_, &Fleet::unitsChanged, this, &WebFront::unitsChanged);
}

void WebFront::unitsChanged() {
    std::map<QString, quint64> now;
    for (const QString& name : fleet_.names()) now[name] = fleet_.worker(name)->serial();
    for (const auto& [name, serial] : workers_) {
        // A unit replaced under the same name counts as gone too: serial 3 before and 5 now closes
        // its viewers. New names need no notice.
        auto it = now.find(name);
        if (it == now.end() || it->second != serial) hub_->unitGone(name);
    }
    workers_ = std::move(now);
}

// Defined here, where the types held by the unique_ptr members are complete.
WebFront::~WebFront() = default;

} // namespace tarvo::gateway
