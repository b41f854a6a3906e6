/*
 * Makes one blocking HTTP request by running a nested event loop, then unpacks the reply into an
 * HttpAnswer. A server on the same thread can answer meanwhile, since that loop serves its sockets
 * as well. The accessors work on the stored headers and body afterwards and give empty values for
 * what is absent.
 */
#include "gateway/access/support/http_exchange.h"

#include "gateway/access/support/give_up.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QTimer>

namespace tarvo::testing {

namespace {

// A jar that keeps nothing: each request carries only the cookies its test gives.
class ForgetfulJar : public QNetworkCookieJar {
public:
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
    QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
};

} // namespace

QByteArray HttpAnswer::header(QByteArrayView name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    }
    return {};
}

// A body that is no JSON object gives an empty object, which makes errorCode() empty as well.
QJsonObject HttpAnswer::json() const { return QJsonDocument::fromJson(body).object(); }

QString HttpAnswer::errorCode() const {
    return json().value(QStringLiteral("error")).toObject().value(QStringLiteral("code")).toString();
}

HttpAnswer exchange(const HttpCall& call) {
    QNetworkAccessManager manager;
    manager.setCookieJar(new ForgetfulJar);
    QNetworkRequest request{QUrl(call.url)};
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    if (!call.body.isEmpty()) request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    // Set after the default content type, so a test's own Content-Type header replaces it.
    for (const auto& [name, value] : call.headers) request.setRawHeader(name, value);
    if (call.tls) request.setSslConfiguration(*call.tls);
    QNetworkReply* reply = manager.sendCustomRequest(request, call.method, call.body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The loop is the timer's context: once the reply has come and the loop is gone, the timer no
    // longer fires.
    QTimer::singleShot(kGiveUpMs, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) loop.exec();

    HttpAnswer answer;
    if (!reply->isFinished()) {
        reply->abort();
        answer.networkError = QStringLiteral("no answer within the time limit");
    }
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Qt reports HTTP statuses such as 401 as reply errors too. Those are answers, so an error
    // counts as a network error only when the status is 0, which is what a missing attribute
    // converts to.
    if (reply->error() != QNetworkReply::NoError && answer.status == 0) answer.networkError = reply->errorString();
    answer.headers = reply->rawHeaderPairs();
    answer.body = reply->readAll();
    reply->deleteLater();
    return answer;
}

} // namespace tarvo::testing
