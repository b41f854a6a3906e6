#pragma once
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <functional>

class QHttpServer;

namespace tarvo::gateway {

// Whether the request asks to become a WebSocket ("Upgrade: websocket").
bool isWebSocketUpgrade(const QHttpServerRequest& request);

using PlainRequestHandler = std::function<void(const QHttpServerRequest&, QHttpServerResponder&&)>;

// Gives each WebSocket feed's path (the fleet feed's and every unit's
// panel) a route of its own. The HTTP server hands an upgrade on to
// QAbstractHttpServer::newWebSocketConnection only for a path that has a
// route, and only after that route ran; so the route writes nothing for an
// upgrade (whoever takes the socket, see FeedSockets, identifies its
// caller) and passes every other request to `plain`, which answers it like
// any path of the API. Without `plain` such a request is answered
// 426 Upgrade Required.
void routeFeeds(QHttpServer& server, PlainRequestHandler plain = {});

} // namespace tarvo::gateway
