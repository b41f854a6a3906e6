/*
 * Counts the header and body bytes of the request arriving on a socket and ends the connection
 * once either passes its limit. Each readyRead peeks at the data, which stays in the socket for
 * the server, and splits it at the blank line; bytesWritten sets the counts back. A refusal is
 * final: from then on every read empties the socket.
 */
#include "gateway/access/request_limits.h"

namespace tarvo::gateway {

namespace {

constexpr QByteArrayView kHeaderEnd = "\r\n\r\n";
constexpr QByteArrayView kHeaderTooLarge = "HTTP/1.1 431 Request Header Fields Too Large";
constexpr QByteArrayView kBodyTooLarge = "HTTP/1.1 413 Content Too Large";

} // namespace

RequestSizeWatch::RequestSizeWatch(QTcpSocket* socket, RequestLimits limits)
    : QObject(socket), socket_(socket), limits_(limits) {
    connect(socket, &QIODevice::readyRead, this, &RequestSizeWatch::received);
    connect(socket, &QIODevice::bytesWritten, this, &RequestSizeWatch::nextRequest);
}

void RequestSizeWatch::received() {
    if (refused_) {
        socket_->readAll(); // dropped: the server must not see more of a refused request
        return;
    }
    const QByteArray fresh = socket_->peek(socket_->bytesAvailable());
    qsizetype bodyStart = 0; // where the fresh bytes of the body begin; all of them once in the body
    if (!inBody_) {
        bodyStart = fresh.size();
        const QByteArray scan = headerTail_ + fresh;
        const qsizetype end = scan.indexOf(kHeaderEnd);
        if (end >= 0) {
            inBody_ = true;
            // The end was found in the old tail plus the fresh bytes, so the tail's length comes
            // off again: with the tail "\r\n\r" and fresh "\nAB", end is 0 and bodyStart is 0 + 4
            // - 3 = 1, which leaves 2 body bytes.
            bodyStart = end + kHeaderEnd.size() - headerTail_.size();
            headerSeen_ += bodyStart;
            headerTail_.clear();
        } else {
            headerSeen_ += fresh.size();
            // Three bytes are enough, since an end mark of four that is cut by a read has at most
            // three in the earlier part.
            headerTail_ = scan.right(kHeaderEnd.size() - 1);
        }
        if (headerSeen_ > limits_.headerBytes) return refuse(kHeaderTooLarge);
    }
    if (inBody_) {
        bodySeen_ += fresh.size() - bodyStart;
        if (bodySeen_ > limits_.bodyBytes) return refuse(kBodyTooLarge);
    }
}

void RequestSizeWatch::refuse(QByteArrayView statusLine) {
    refused_ = true;
    socket_->readAll();
    disconnect(socket_, &QIODevice::bytesWritten, this, &RequestSizeWatch::nextRequest);
    socket_->write(statusLine.toByteArray() + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    socket_->disconnectFromHost();
}

void RequestSizeWatch::nextRequest() {
    headerSeen_ = 0;
    bodySeen_ = 0;
    inBody_ = false;
    headerTail_.clear();
}

} // namespace tarvo::gateway
