#pragma once
#include <QByteArray>
#include <QList>
#include <QTcpSocket>

namespace tarvo::testing {

// A plain TCP client on the test's own event loop (the server under test
// runs on the same thread): sends bytes and waits, at most 20 s, for an
// answer or for the server to close the connection.
class RawClient {
public:
    explicit RawClient(quint16 port);

    bool connected() const { return socket_.state() == QAbstractSocket::ConnectedState; }

    // Sends `chunk`, then lets the event loop run a moment so that the server
    // has a chance to read it on its own before the next chunk comes.
    void send(const QByteArray& chunk);

    // Waits until what came back contains `until` (or, with an empty
    // `until`, until the server closes); returns what came back since the last call.
    QByteArray receive(QByteArrayView until = {});

private:
    QTcpSocket socket_;
    QByteArray received_;
};

// A connection that sends `chunks` one by one and collects the answer until the server closes it or `until` comes.
QByteArray sendRaw(quint16 port, const QList<QByteArray>& chunks, QByteArrayView until = {});

} // namespace tarvo::testing
