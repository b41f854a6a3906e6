#pragma once
#include <QObject>
#include <QTcpSocket>

namespace tarvo::gateway {

// How much of one request a connection may send before it is answered.
struct RequestLimits {
    static constexpr qint64 kDefaultHeaderBytes = 16 * 1024;
    static constexpr qint64 kDefaultBodyBytes = 1024 * 1024;

    qint64 headerBytes = kDefaultHeaderBytes; // request line and header fields, up to the blank line
    qint64 bodyBytes = kDefaultBodyBytes;     // what follows the blank line
};

// Watches what one connection of the HTTP server receives. It must see the
// socket's data before the server reads it (it is made before the server
// takes the connection), so it counts and looks at the bytes with peek.
// A request whose header or body outgrows its bound is answered with 431 or
// 413 and the connection is closed; what the client still sends is dropped
// before the server sees it. Each answer the server writes starts the count
// of the next request.
class RequestSizeWatch : public QObject {
    Q_OBJECT
public:
    RequestSizeWatch(QTcpSocket* socket, RequestLimits limits);

private:
    void received();
    void refuse(QByteArrayView statusLine);
    void nextRequest();

    QTcpSocket* socket_;
    RequestLimits limits_;
    qint64 headerSeen_ = 0;
    qint64 bodySeen_ = 0;
    bool inBody_ = false;
    bool refused_ = false;
    QByteArray headerTail_; // the last bytes of the header so far, to find its end across reads
};

} // namespace tarvo::gateway
