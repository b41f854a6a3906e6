/*
 * Attaches the size watch in nextPendingConnection, where a connection leaves the listener, so the
 * watch is in place before the caller gets the socket.
 */
#include "gateway/access/bounded_servers.h"

namespace tarvo::gateway {

namespace {

// Null means no connection is waiting and is passed on without a watch.
QTcpSocket* watched(QTcpSocket* socket, RequestLimits limits) {
    if (socket) new RequestSizeWatch(socket, limits);
    return socket;
}

} // namespace

BoundedTcpServer::BoundedTcpServer(RequestLimits limits, QObject* parent) : QTcpServer(parent), limits_(limits) {}

QTcpSocket* BoundedTcpServer::nextPendingConnection() { return watched(QTcpServer::nextPendingConnection(), limits_); }

BoundedSslServer::BoundedSslServer(RequestLimits limits, QObject* parent) : QSslServer(parent), limits_(limits) {}

QTcpSocket* BoundedSslServer::nextPendingConnection() { return watched(QSslServer::nextPendingConnection(), limits_); }

} // namespace tarvo::gateway
