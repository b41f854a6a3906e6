#pragma once
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QObject>

#include "gateway/api_reply.h"
#include "gateway/api_route.h"
#include "gateway/caller.h"

class QHttpServer;

namespace tarvo::gateway {

class Fleet;

// The HTTP API under /api/v1, the OpenAPI document and /metrics. Every
// request passes through handle(): size limit, identity and role, route,
// then the unit's thread for anything that talks to the unit; the answer is
// written once the unit has replied, so a slow unit holds up nothing else.
class ApiServer final : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype kLargestBody = 64 * 1024;

    ApiServer(Fleet& fleet, IdentifyFunction identify, QObject* parent = nullptr);

    // Answers every request the server's routes do not take.
    void install(QHttpServer& server);
    void handle(const QHttpServerRequest& request, QHttpServerResponder&& responder);

private:
    // The role a route needs.
    static Role neededRole(RouteKind kind, HttpMethod method);
    void answer(QHttpServerResponder&& responder, const ApiReply& reply);
    void answerLater(QHttpServerResponder&& responder, const ApiRoute& route, const Identity& who,
                     const QJsonObject& body, HttpMethod method);

    Fleet& fleet_;
    IdentifyFunction identify_;
};

} // namespace tarvo::gateway
