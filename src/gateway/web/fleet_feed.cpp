/*
 * Sends unit statuses to the connected sockets, holding back changes that come too soon after the
 * last one. accept registers a socket and gives it the current state; from then on unitChanged
 * either sends at once or puts the name in pending_, which sendPending empties on the timer. The
 * status is read at the moment of sending, so merged changes go out as the newest one.
 */
#include "gateway/web/fleet_feed.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QWebSocket>

#include "gateway/web/fleet_source.h"
#include "gateway/web/socket_gate.h"
#include "gateway/web/web_close_codes.h"

namespace tarvo::gateway {

FleetFeed::FleetFeed(FleetSource& fleet, ViewerAdmission admission, QObject* parent)
    : QObject(parent), fleet_(fleet), admission_(std::move(admission)) {
    timer_.setInterval(kUpdateIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &FleetFeed::sendPending);
    connect(&fleet_, &FleetSource::unitChanged, this, &FleetFeed::unitChanged);
}

FleetFeed::~FleetFeed() {
    for (auto& [raw, socket] : sockets_) {
        // Cut first: a disconnected signal during close would run gone, which erases from the map
        // this loop walks.
        socket->disconnect(this);
        socket->close(static_cast<QWebSocketProtocol::CloseCode>(close_code::Normal));
    }
}

bool FleetFeed::accept(std::unique_ptr<QWebSocket>& socket) {
    if (socket->requestUrl().path() != QLatin1String(kPath)) return false;
    std::unique_ptr<QWebSocket> owned = std::move(socket);
    QWebSocket* raw = owned.get();
    if (!admitSocket(*raw, admission_)) {
        owned.release()->deleteLater();
        return true;
    }
    connect(raw, &QWebSocket::disconnected, this, [this, raw] { gone(raw); });
    sockets_.emplace(raw, std::move(owned));
    for (const QString& name : fleet_.names()) {
        const QByteArray json = fleet_.unitJson(name);
        if (!json.isEmpty()) raw->sendTextMessage(QString::fromUtf8(json));
    }
    return true;
}

void FleetFeed::gone(QWebSocket* socket) {
    auto it = sockets_.find(socket);
    if (it == sockets_.end()) return;
    it->second->disconnect(this);
    // gone runs inside the socket's own disconnected signal, so deletion waits for the event loop.
    it->second.release()->deleteLater();
    sockets_.erase(it);
}

void FleetFeed::unitChanged(const QString& name) {
    if (sockets_.empty()) return;
    auto last = lastSent_.find(name);
    // The interval is 33 ms: a change at 0 goes out at once, those at 10 and 20 wait together for
    // the timer started at 10.
    if (last == lastSent_.end() || last->second.elapsed() >= kUpdateIntervalMs) {
        send(name);
        return;
    }
    pending_.insert(name);
    if (!timer_.isActive()) timer_.start();
}

void FleetFeed::sendPending() {
    const QSet<QString> due = std::exchange(pending_, {});
    for (const QString& name : due) send(name);
    if (pending_.isEmpty()) timer_.stop();
}

void FleetFeed::send(const QString& name) {
    QElapsedTimer& last = lastSent_[name];
    last.start();
    QByteArray json = fleet_.unitJson(name);
    if (json.isEmpty()) {
        // The reference last dangles from here on; a unit that returns under this name is sent at
        // once.
        lastSent_.erase(name);
        json = QJsonDocument(QJsonObject{{"removed", name}}).toJson(QJsonDocument::Compact);
    }
    const QString text = QString::fromUtf8(json);
    for (auto& [raw, socket] : sockets_) socket->sendTextMessage(text);
}

} // namespace tarvo::gateway
