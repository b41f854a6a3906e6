#pragma once
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <functional>

class QHttpServer;

namespace tarvo::gateway {

// The WebSocket feeds: the fleet's and one unit's panel.
inline constexpr const char* kFleetFeedRule = "/api/v1/stream";
inline constexpr const char* kPanelFeedRule = "/api/v1/units/<arg>/panel";

// Whether the request asks to become a WebSocket ("Upgrade: websocket").
bool isWebSocketUpgrade(const QHttpServerRequest& request);

using PlainRequestHandler = std::function<void(const QHttpServerRequest&, QHttpServerResponder&&)>;

// Gives each feed path a route of its own. The HTTP server hands an upgrade
// on to QAbstractHttpServer::newWebSocketConnection only for a path that has
// a route, and only after that route ran; so the route writes nothing for an
// upgrade (whoever takes the socket identifies its caller) and passes every
// other request to `plain`, which answers it like any path of the API.
void routeFeeds(QHttpServer& server, const PlainRequestHandler& plain);

} // namespace tarvo::gateway
