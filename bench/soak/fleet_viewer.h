#pragma once
#include <QObject>
#include <QWebSocket>

namespace tarvo::soak {

// One viewer of the gateway's fleet feed (a WebSocket, as the fleet page
// opens it): counts the unit updates it is sent and whether it stayed open.
class FleetViewer : public QObject {
    Q_OBJECT
public:
    explicit FleetViewer(int port);

    // Opens the feed and waits (turning the loop) up to 30 s for it.
    bool open();
    bool isOpen() const { return socket_.state() == QAbstractSocket::ConnectedState; }
    long updates() const { return updates_; }
    // Times the gateway closed the feed after it was open.
    int closes() const { return closes_; }
    // Closes the feed and waits (turning the loop) up to 30 s for the close to be done.
    void close();

private:
    int port_;
    QWebSocket socket_;
    long updates_ = 0;
    int closes_ = 0;
    bool opened_ = false;
};

} // namespace tarvo::soak
