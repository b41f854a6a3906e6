#pragma once
#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QPair>
#include <QSslConfiguration>
#include <QString>
#include <optional>

namespace tarvo::testing {

// One answer as the client saw it.
struct HttpAnswer {
    int status = 0;       // 0 when no HTTP answer came
    QString networkError; // empty when the exchange worked at the transport level
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    QByteArray header(QByteArrayView name) const;
    QJsonObject json() const;
    QString errorCode() const; // error.code of an error answer
};

struct HttpCall {
    QByteArray method = "GET";
    QString url;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    std::optional<QSslConfiguration> tls;
};

// Makes one request with a network manager that keeps no cookies (the test
// sends them itself) and waits for its answer, at most 20 s.
HttpAnswer exchange(const HttpCall& call);

} // namespace tarvo::testing
