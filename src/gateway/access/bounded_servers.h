#pragma once
#include "gateway/access/request_limits.h"

#include <QSslServer>
#include <QTcpServer>

namespace tarvo::gateway {

// Listeners that put a RequestSizeWatch on each connection before handing it
// to the HTTP server (QAbstractHttpServer::bind).
class BoundedTcpServer : public QTcpServer {
    Q_OBJECT
public:
    explicit BoundedTcpServer(RequestLimits limits, QObject* parent = nullptr);
    QTcpSocket* nextPendingConnection() override;

private:
    RequestLimits limits_;
};

class BoundedSslServer : public QSslServer {
    Q_OBJECT
public:
    explicit BoundedSslServer(RequestLimits limits, QObject* parent = nullptr);
    QTcpSocket* nextPendingConnection() override;

private:
    RequestLimits limits_;
};

} // namespace tarvo::gateway
