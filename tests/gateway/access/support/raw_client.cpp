/*
 * Sends raw bytes to a local port and gathers the reply while the event loop runs, so that a
 * server on the same thread can work. The readyRead handler adds bytes to received_ whenever a
 * loop runs, the pauses in send() included, and receive() hands them over and empties the buffer.
 */
#include "gateway/access/support/raw_client.h"

#include "gateway/access/support/give_up.h"

#include <QEventLoop>
#include <QTimer>

namespace tarvo::testing {

namespace {

constexpr int kPauseBetweenChunksMs = 50;

template <typename Done>
void runUntil(QTcpSocket& socket, Done done) {
    QEventLoop loop;
    QTimer check;
    // The condition is polled every 10 ms, since it can depend on the bytes received as well as on
    // the socket's state.
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    QObject::connect(&socket, &QAbstractSocket::disconnected, &loop, &QEventLoop::quit);
    check.start(10);
    QTimer::singleShot(kGiveUpMs, &loop, &QEventLoop::quit);
    if (!done()) loop.exec();
}

} // namespace

RawClient::RawClient(quint16 port) {
    QObject::connect(&socket_, &QIODevice::readyRead, [this] { received_ += socket_.readAll(); });
    socket_.connectToHost(QHostAddress::LocalHost, port);
    runUntil(socket_, [this] { return connected(); });
}

void RawClient::send(const QByteArray& chunk) {
    if (!connected()) return;
    socket_.write(chunk);
    QEventLoop pause;
    QTimer::singleShot(kPauseBetweenChunksMs, &pause, &QEventLoop::quit);
    pause.exec();
}

QByteArray RawClient::receive(QByteArrayView until) {
    runUntil(socket_, [&] { return !connected() || (!until.isEmpty() && received_.contains(until)); });
    // Picks up bytes the handler has not read yet. Whatever came after `until` is returned too.
    received_ += socket_.readAll();
    return std::exchange(received_, {});
}

QByteArray sendRaw(quint16 port, const QList<QByteArray>& chunks, QByteArrayView until) {
    RawClient client(port);
    if (!client.connected()) return "no connection";
    for (const QByteArray& chunk : chunks) client.send(chunk);
    return client.receive(until);
}

} // namespace tarvo::testing
