/*
 * Opens the listening socket first and hands it to the HTTP server only once it listens. Until
 * then the listener belongs to this function, so a failure destroys it and leaves the server
 * without it.
 */
#include "gateway/access/bounded_listen.h"

#include "gateway/access/bounded_servers.h"

#include <memory>

namespace tarvo::gateway {

BoundedListen listenBounded(QAbstractHttpServer& server, const QHostAddress& address, quint16 port,
                            const std::optional<QSslConfiguration>& tls, RequestLimits limits) {
    std::unique_ptr<QTcpServer> listener;
    if (tls) {
        auto secure = std::make_unique<BoundedSslServer>(limits);
        secure->setSslConfiguration(*tls);
        listener = std::move(secure);
    } else {
        listener = std::make_unique<BoundedTcpServer>(limits);
    }
    if (!listener->listen(address, port)) {
        return {0, QStringLiteral("cannot listen on %1 port %2: %3")
                       .arg(address.toString())
                       .arg(port)
                       .arg(listener->errorString())};
    }
    // Read before release() empties the pointer. When `port` is 0, this is the port the system
    // picked.
    const quint16 bound = listener->serverPort();
    server.bind(listener.release()); // the server takes it as its child
    return {bound, {}};
}

} // namespace tarvo::gateway
