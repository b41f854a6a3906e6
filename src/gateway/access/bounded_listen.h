#pragma once
#include "gateway/access/request_limits.h"

#include <QAbstractHttpServer>
#include <QHostAddress>
#include <QSslConfiguration>
#include <QString>
#include <optional>

namespace tarvo::gateway {

// What listenBounded did: the port it listens on, or why it could not listen.
struct BoundedListen {
    quint16 port = 0;
    QString error;
};

// Makes `server` listen on `address`:`port` (0: any free port) through a
// listener that bounds each request's size; with `tls` the listener speaks
// only HTTPS. Use this instead of QAbstractHttpServer::listen, which bounds
// nothing.
BoundedListen listenBounded(QAbstractHttpServer& server, const QHostAddress& address, quint16 port,
                            const std::optional<QSslConfiguration>& tls, RequestLimits limits = {});

} // namespace tarvo::gateway
