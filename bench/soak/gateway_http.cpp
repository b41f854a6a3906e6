/*
 * Turns Qt's asynchronous requests into calls that block until the gateway answers on loopback.
 * get and post build the request and pass the reply to waitFor, which turns a local event loop
 * until the reply finishes or is aborted. readFleet makes two such calls in a row and merges both
 * answers into one set of readings.
 */
#include "soak/gateway_http.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace tarvo::soak {

namespace {

constexpr int kAnswerWaitMs = 30000;

} // namespace

GatewayHttp::Answer GatewayHttp::waitFor(QNetworkReply* reply) {
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Aborting makes the reply emit finished, so a timeout leaves the loop by the same quit as an
    // answer.
    QObject::connect(&timeout, &QTimer::timeout, reply, &QNetworkReply::abort);
    timeout.start(kAnswerWaitMs);
    // A reply that is already finished will not emit the signal again, and the loop would wait for
    // it in vain.
    if (!reply->isFinished()) loop.exec();
    Answer answer;
    // Without an answer the attribute is empty and converts to 0. A 404 keeps its status and
    // leaves error empty.
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = reply->readAll();
    if (answer.status == 0) answer.error = reply->errorString().toStdString();
    reply->deleteLater();
    return answer;
}

GatewayHttp::Answer GatewayHttp::get(const std::string& path) {
    const QUrl url(QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(QString::fromStdString(path)));
    return waitFor(manager_.get(QNetworkRequest(url)));
}

GatewayHttp::Answer GatewayHttp::post(const std::string& path, const QByteArray& jsonBody) {
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(QString::fromStdString(path))));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    return waitFor(manager_.post(request, jsonBody));
}

// On false, readings may already hold the unit list. An answer of 200 whose body cannot be read is
// reported as "status 200".
bool GatewayHttp::readFleet(FleetReadings& readings, std::string& problem) {
    const Answer units = get("/api/v1/units");
    if (units.status != kOk || !readUnitsJson(units.body, readings)) {
        problem =
            "GET /api/v1/units: " + (units.error.empty() ? "status " + std::to_string(units.status) : units.error);
        return false;
    }
    const Answer metrics = get("/metrics");
    if (metrics.status != kOk || !readMetricsText(metrics.body, readings)) {
        problem =
            "GET /metrics: " + (metrics.error.empty() ? "status " + std::to_string(metrics.status) : metrics.error);
        return false;
    }
    return true;
}

} // namespace tarvo::soak
