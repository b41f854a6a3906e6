#pragma once
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QObject>

#include "gateway/api_reply.h"
#include "gateway/api_route.h"
#include "gateway/access/access_control.h"

class QHttpServer;

namespace tarvo::gateway {

class Fleet;

// The HTTP API under /api/v1, the OpenAPI document and /metrics. Every
// request passes through handle(): identity and role (AccessControl), route,
// then the unit's thread for anything that talks to the unit; the answer is
// written once the unit has replied, so a slow unit holds up nothing else.
// The listener bounds each request's size before it gets here.
class ApiServer final : public QObject {
    Q_OBJECT
public:
    ApiServer(Fleet& fleet, AccessControl& access, QObject* parent = nullptr);

    // Registers the login and logout routes, a route for each WebSocket
    // feed (see web/feed_routes.h) and answers every request those do not take.
    void install(QHttpServer& server);
    void handle(const QHttpServerRequest& request, QHttpServerResponder&& responder);

private:
    // The role a route needs.
    static Role neededRole(RouteKind kind, HttpMethod method);
    void answer(QHttpServerResponder&& responder, const ApiReply& reply);
    void answerLater(QHttpServerResponder&& responder, const ApiRoute& route, const Identity& who,
                     const QJsonObject& body, HttpMethod method);

    Fleet& fleet_;
    AccessControl& access_;
};

} // namespace tarvo::gateway
