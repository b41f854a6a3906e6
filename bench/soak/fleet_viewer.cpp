/*
 * Holds one WebSocket to the gateway and turns a local event loop wherever it has to wait for it.
 * opened_ tells the disconnect handler whether a close came from the other side: open() sets it
 * after its wait and close() clears it before starting its own.
 */
#include "soak/fleet_viewer.h"

#include <QEventLoop>
#include <QTimer>
#include <QUrl>

namespace tarvo::soak {

namespace {

constexpr int kOpenWaitMs = 30000;
constexpr const char* kFleetFeedPath = "/api/v1/stream";

QString gatewayOrigin(int port) { return QStringLiteral("http://127.0.0.1:%1").arg(port); }

} // namespace

// The fleet page is served by the gateway itself: its socket comes from the gateway's own origin.
FleetViewer::FleetViewer(int port) : port_(port), socket_(gatewayOrigin(port)) {
    connect(&socket_, &QWebSocket::textMessageReceived, this, [this](const QString&) { ++updates_; });
    connect(&socket_, &QWebSocket::disconnected, this, [this] {
        // A disconnect during a failed open, or after close(), finds opened_ false and is not
        // counted.
        if (opened_) ++closes_;
        opened_ = false;
    });
}

bool FleetViewer::open() {
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&socket_, &QWebSocket::connected, &loop, &QEventLoop::quit);
    connect(&socket_, &QWebSocket::disconnected, &loop, &QEventLoop::quit);
    connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeout.start(kOpenWaitMs);
    socket_.open(QUrl(QStringLiteral("ws://127.0.0.1:%1%2").arg(port_).arg(QLatin1String(kFleetFeedPath))));
    loop.exec();
    // The socket's state decides, since the loop ends alike on connect, disconnect and timeout.
    opened_ = isOpen();
    return opened_;
}

void FleetViewer::close() {
    opened_ = false;
    if (socket_.state() == QAbstractSocket::UnconnectedState) return;
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&socket_, &QWebSocket::disconnected, &loop, &QEventLoop::quit);
    connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeout.start(kOpenWaitMs);
    socket_.close();
    // If the socket is already unconnected here, its signal has passed and the loop would sit
    // until the timeout.
    if (socket_.state() != QAbstractSocket::UnconnectedState) loop.exec();
}

} // namespace tarvo::soak
