#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <map>
#include <memory>

#include "gateway/web/viewer_admission.h"

class QWebSocket;

namespace tarvo::gateway {

class FleetSource;

// The fleet feed, /api/v1/stream, on the server's thread: a WebSocket of
// the page's own origin with valid credentials first gets every unit's
// status JSON (one text message a unit), then a unit's status again
// whenever it changed, at most kUpdatesPerSecond times a second a unit
// (changes in between merged), and {"removed":"NAME"} for a unit that is
// gone. Messages from the page are not read.
class FleetFeed final : public QObject {
    Q_OBJECT
public:
    static constexpr int kUpdatesPerSecond = 30;
    static constexpr int kUpdateIntervalMs = 1000 / kUpdatesPerSecond;
    static constexpr const char* kPath = "/api/v1/stream";

    FleetFeed(FleetSource& fleet, ViewerAdmission admission, QObject* parent = nullptr);
    ~FleetFeed() override;

    // Takes a socket on kPath; false (socket untouched) for another path.
    bool accept(std::unique_ptr<QWebSocket>& socket);
    int listenerCount() const { return static_cast<int>(sockets_.size()); }

private:
    void unitChanged(const QString& name);
    void sendPending();
    void send(const QString& name);
    void gone(QWebSocket* socket);

    FleetSource& fleet_;
    ViewerAdmission admission_;
    std::map<QWebSocket*, std::unique_ptr<QWebSocket>> sockets_;
    std::map<QString, QElapsedTimer> lastSent_;
    QSet<QString> pending_;
    QTimer timer_;
};

} // namespace tarvo::gateway
