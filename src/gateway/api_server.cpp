/*
 * Turns an HTTP request into an ApiReply and writes it. handle() parses the path, has access_
 * admit the caller, refuses unknown paths and wrong methods, and itself answers metrics, the
 * OpenAPI document, the feeds and the unit list. What concerns one unit goes on to answerLater()
 * with its body parsed. There status, release and resume are answered at once, while presets and
 * parameters go to UnitWorker::call with a function for the panel and a callback that writes the
 * result. Successful changes are entered in the AuditLog.
 */
#include "gateway/api_server.h"

#include <QFile>
#include <QHttpServer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QPointer>
#include <QTcpSocket>
#include <memory>

#include "gateway/access/audit_log.h"
#include "gateway/web/feed_routes.h"
#include "gateway/fleet.h"
#include "gateway/json_fields.h"
#include "gateway/metrics_text.h"
#include "gateway/unit_operations.h"
#include "gateway/unit_worker.h"
#include "link/link.h"
#include "panel/panel.h"

// The compiled-in OpenAPI document (a resource of this static library).
static void initGatewayResources() { Q_INIT_RESOURCE(gateway); }

namespace tarvo::gateway {

namespace {

constexpr const char* kOpenApiResource = ":/gateway/openapi.json";
constexpr const char* kJsonType = "application/json";

HttpMethod methodOf(const QHttpServerRequest& request) {
    switch (request.method()) {
    case QHttpServerRequest::Method::Get: return HttpMethod::Get;
    case QHttpServerRequest::Method::Post: return HttpMethod::Post;
    case QHttpServerRequest::Method::Put: return HttpMethod::Put;
    default: return HttpMethod::Other;
    }
}

// Resume is left out, so a body sent with it is ignored, even one that is not JSON.
bool needsBody(RouteKind kind, HttpMethod method) {
    return method == HttpMethod::Put || kind == RouteKind::SelectPreset || kind == RouteKind::Release;
}

// A responder kept for an answer that comes later; the connection may have
// gone by then.
struct PendingAnswer {
    // The socket is read from the member, not from r, which has been moved from by then. This
    // relies on responder being declared before socket, since members are initialised in the order
    // of declaration.
    explicit PendingAnswer(QHttpServerResponder&& r) : responder(std::move(r)), socket(responder.socket()) {}
    QHttpServerResponder responder;
    QPointer<QTcpSocket> socket;
};

void writeJson(QHttpServerResponder& responder, const ApiReply& reply) {
    responder.write(QJsonDocument(reply.body).toJson(QJsonDocument::Compact), kJsonType,
                    static_cast<QHttpServerResponder::StatusCode>(reply.status));
}

QByteArray openApiDocument() {
    QFile file(QString::fromLatin1(kOpenApiResource));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

ApiServer::ApiServer(Fleet& fleet, AccessControl& access, QObject* parent)
    : QObject(parent), fleet_(fleet), access_(access) {
    // Resources in a static library must be initialised by hand, or the file may not be found at
    // run time. The helper stands outside the namespace because Q_INIT_RESOURCE cannot be used
    // inside one.
    initGatewayResources();
}

// The handlers registered here hold this, so the ApiServer must live as long as the server can
// still pass it requests.
void ApiServer::install(QHttpServer& server) {
    access_.registerRoutes(server);
    routeFeeds(server, [this](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
        handle(request, std::move(responder));
    });
    // Runs for a request that no registered route matched. The API paths therefore have no rules
    // of their own in the server; a new one is added in parseRoute() and the switches below.
    server.setMissingHandler([this](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
        handle(request, std::move(responder));
    });
}

Role ApiServer::neededRole(RouteKind kind, HttpMethod method) {
    switch (kind) {
    case RouteKind::SelectPreset: return Role::Operator;
    case RouteKind::Release:
    case RouteKind::Resume: return Role::Engineer;
    case RouteKind::Parameter: return method == HttpMethod::Put ? Role::Engineer : Role::Viewer;
    default: return Role::Viewer;
    }
}

void ApiServer::answer(QHttpServerResponder&& responder, const ApiReply& reply) { writeJson(responder, reply); }

void ApiServer::handle(const QHttpServerRequest& request, QHttpServerResponder&& responder) {
    const ApiRoute route = parseRoute(request.url().path(QUrl::FullyEncoded).toUtf8());
    const HttpMethod method = methodOf(request);
    // A wrong method counts as not known, so a viewer who sends GET to a release path gets 405
    // rather than a refusal for lack of the Engineer role.
    const bool known = route.kind != RouteKind::Unknown && routeAccepts(route.kind, method);
    // A caller who is not known learns nothing of the routes (401 first);
    // the role is judged only for a request the API can take.
    auto admitted = access_.admit(request, known ? neededRole(route.kind, method) : Role::Viewer);
    // From here on admitted holds an Identity, which the std::get below depends on.
    if (auto* refusal = std::get_if<QHttpServerResponse>(&admitted)) return refusal->write(std::move(responder));
    const Identity who = std::get<Identity>(admitted);
    if (route.kind == RouteKind::Unknown)
        return answer(std::move(responder),
                      ApiReply::error(http_status::NotFound, "not_found", QStringLiteral("no such resource")));
    if (!routeAccepts(route.kind, method))
        return answer(std::move(responder), ApiReply::error(http_status::MethodNotAllowed, "bad_request",
                                                            QStringLiteral("method not allowed here")));

    switch (route.kind) {
    case RouteKind::Metrics:
        // Built from the published statuses; unlike the unit list and the unit routes, it does not
        // touch the workers.
        responder.write(metricsText(fleet_.statuses(), QDateTime::currentDateTimeUtc()), kMetricsContentType);
        return;
    case RouteKind::OpenApi: responder.write(openApiDocument(), kJsonType); return;
    case RouteKind::FleetFeed:
    case RouteKind::PanelFeed:
        // Only a plain request gets this far, because the feed route passes no upgrade on to
        // handle().
        return answer(std::move(responder),
                      ApiReply::error(http_status::UpgradeRequired, "bad_request",
                                      QStringLiteral("this is a WebSocket feed: open it with Upgrade: websocket")));
    case RouteKind::Units: {
        QJsonArray units;
        for (const QString& name : fleet_.names()) {
            if (UnitWorker* w = fleet_.worker(name)) {
                w->touch();
                units.append(w->statusJson());
            }
        }
        return answer(std::move(responder), ApiReply::ok({{"units", units}}));
    }
    default: break;
    }

    // Every kind that reaches this line carries a unit name; a kind without one must be answered
    // in the switch above.
    UnitWorker* worker = fleet_.worker(route.unit);
    if (!worker)
        return answer(std::move(responder), ApiReply::error(http_status::NotFound, "not_found",
                                                            QStringLiteral("no unit named \"%1\"").arg(route.unit)));
    worker->touch();
    QJsonObject body;
    // An empty or blank body is accepted and leaves an empty object, so a release can be sent
    // without one and takes the default minutes.
    if (needsBody(route.kind, method) && !request.body().trimmed().isEmpty()) {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(request.body(), &error);
        // Valid JSON of another shape, such as [1], is refused here too.
        if (error.error != QJsonParseError::NoError || !doc.isObject())
            return answer(std::move(responder), ApiReply::error(http_status::BadRequest, "bad_request",
                                                                QStringLiteral("the body must be a JSON object")));
        body = doc.object();
    }
    answerLater(std::move(responder), route, who, body, method);
}

void ApiServer::answerLater(QHttpServerResponder&& responder, const ApiRoute& route, const Identity& who,
                            const QJsonObject& body, HttpMethod method) {
    // Not checked for null: handle() has just found this same name in the fleet, and any other
    // caller must do so first.
    UnitWorker* worker = fleet_.worker(route.unit);
    const QString unit = route.unit;
    // A responder can be moved but not copied. Sharing it lets done be copied into the worker's
    // call and keeps the responder alive until the answer is written.
    auto pending = std::make_shared<PendingAnswer>(std::move(responder));
    const auto done = [pending](ApiReply reply) {
        // The QPointer turns null once the socket is destroyed, and the reply is then dropped. A
        // change already made on the unit stays made.
        if (pending->socket) writeJson(pending->responder, reply);
    };

    switch (route.kind) {
    case RouteKind::Unit: {
        const ApiReply reply = ApiReply::ok(worker->statusJson());
        return done(reply);
    }
    case RouteKind::Release: {
        // Only a missing key takes the default. A key that is present but refused by wholeNumber,
        // null included, gives 400 instead of a release of a length nobody asked for.
        const std::optional<int> given = body.contains("minutes")
                                             ? wholeNumber(body.value("minutes"), 1, UnitWorker::kLongestReleaseMinutes)
                                             : std::optional<int>(UnitWorker::kDefaultReleaseMinutes);
        if (!given)
            return done(ApiReply::error(
                http_status::BadRequest, "bad_request",
                QStringLiteral("minutes must be a whole number from 1 to %1").arg(UnitWorker::kLongestReleaseMinutes)));
        const int minutes = *given;
        worker->release(minutes);
        AuditLog::change(who.user, unit, QStringLiteral("release"), QString(),
                         QStringLiteral("%1 minutes").arg(minutes));
        return done(ApiReply::ok({{"released", true}, {"minutes", minutes}}));
    }
    case RouteKind::Resume:
        worker->resume();
        AuditLog::change(who.user, unit, QStringLiteral("resume"), QString(), QString());
        return done(ApiReply::ok({{"resumed", true}}));
    case RouteKind::Presets:
        return worker->call(
            this, [](Panel& panel) { return listPresets(panel); }, done);
    case RouteKind::SelectPreset:
        return worker->call(
            this,
            [body, who, unit](Panel& panel) {
                // Read before selectPreset changes it, as the audit needs the old number; it is 0
                // when the panel has no link.
                const int before = panel.link() ? panel.link()->presetEntry(0, nullptr, nullptr) : 0;
                ApiReply reply = selectPreset(panel, body);
                // A refused or failed selection leaves no audit entry; the new number comes from
                // the reply, not from the request.
                if (reply.status == http_status::Ok)
                    AuditLog::change(who.user, unit, QStringLiteral("preset"), QString::number(before),
                                     QString::number(reply.body.value("preset").toObject().value("number").toInt()));
                return reply;
            },
            done);
    case RouteKind::Parameter: {
        const QString control = route.control;
        if (method == HttpMethod::Get)
            return worker->call(
                this, [control](Panel& panel) { return readParameter(panel, control); }, done);
        return worker->call(
            this,
            [control, body, who, unit](Panel& panel) {
                // Passed to writeParameter to receive the previous value. If it comes back without
                // a label, the audit entry shows an empty old value.
                QJsonObject old;
                ApiReply reply = writeParameter(panel, control, body, &old);
                if (reply.status == http_status::Ok)
                    AuditLog::change(who.user, unit, QStringLiteral("parameter ") + control,
                                     old.value("label").toString(), reply.body.value("label").toString());
                return reply;
            },
            done);
    }
    // handle() answers the kinds without a unit before this, but the branch still calls done so
    // that no request is left without an answer.
    default: return done(ApiReply::error(http_status::NotFound, "not_found", QStringLiteral("no such resource")));
    }
}

} // namespace tarvo::gateway
