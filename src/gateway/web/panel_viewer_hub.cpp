/*
 * Carries panel traffic between WebSockets on the server's thread and the panel streams on the
 * units' threads. An accepted socket becomes a viewer under an id, and a call posted to its unit
 * attaches that id to the stream. Frames and notes return through the stream's signals and are
 * matched to viewers by unit, id and scale, while decoded input is posted the other way. Posted
 * calls carry ids and copies, and the attaching one reaches the hub only through the lifeline,
 * because viewer or hub may be gone when they run. A refused viewer is only marked and closed; its
 * disconnected() signal then removes and detaches it.
 */
#include "gateway/web/panel_viewer_hub.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
#include <QWebSocket>
#include <atomic>
#include <variant>

#include "gateway/web/panel_stream.h"
#include "gateway/web/socket_gate.h"
#include "gateway/web/unit_panel_access.h"
#include "gateway/web/web_close_codes.h"
#include "gateway/web/web_input_decoder.h"
#include "gateway/web/web_panel.h"

namespace tarvo::gateway {

namespace {
// Each hub's own serial, so that a stream wired to a hub that has gone is wired again.
std::atomic<quint64> nextHubSerial{1};
// Viewer ids are unique in the process: a unit's stream may serve several hubs.
std::atomic<quint64> nextViewerId{1};
constexpr const char* kWatchOnly = "This sign-in may watch the panel but not work it.";
} // namespace

struct PanelViewerHub::Viewer {
    std::unique_ptr<QWebSocket> socket;
    QString unit;
    int scale = kMinScale;
    bool mayOperate = false;
    // Follows the presses and releases received and is stamped on every input passed on.
    bool leftHeld = false;
    bool ready = false; // the whole picture has been sent
    // Set by refuse(); from then on the viewer gets no frames or notes and its messages are
    // ignored, though its entry stays until the socket disconnects.
    bool closing = false;
};

PanelViewerHub::PanelViewerHub(UnitPanelAccess& units, ViewerAdmission admission, QObject* parent)
    : QObject(parent), units_(units), admission_(std::move(admission)), lifeline_(std::make_shared<Lifeline>()),
      serial_(nextHubSerial++) {
    lifeline_->hub = this;
}

PanelViewerHub::~PanelViewerHub() {
    {
        // Waits for an attach that is running on a unit's thread; one that runs later finds no hub
        // and does nothing.
        const std::lock_guard lock(lifeline_->mutex);
        lifeline_->hub = nullptr;
    }
    for (auto& [id, viewer] : viewers_) {
        // Signals are cut before closing, so that gone() cannot erase from the map this loop
        // walks.
        viewer->socket->disconnect(this);
        viewer->socket->close(static_cast<QWebSocketProtocol::CloseCode>(close_code::Normal));
        units_.post(viewer->unit, [id = id](WebPanel& web) { web.stream().detach(id); });
    }
}

QString PanelViewerHub::unitOfPath(const QString& path) {
    const QString prefix = QLatin1String(kPathPrefix);
    const QString suffix = QLatin1String(kPathSuffix);
    if (!path.startsWith(prefix) || !path.endsWith(suffix)) return {};
    // "/api/v1/units/press/panel" has 25 characters; less 14 for the prefix and 6 for the suffix,
    // 5 remain from position 14: "press".
    const QString name = path.mid(prefix.size(), path.size() - prefix.size() - suffix.size());
    if (name.isEmpty() || name.contains(QLatin1Char('/'))) return {};
    return name;
}

// True means the socket was taken, not that it was admitted: a refused one is disposed of here and
// also returns true.
bool PanelViewerHub::accept(std::unique_ptr<QWebSocket>& socket) {
    const QUrl url = socket->requestUrl();
    const QString unit = unitOfPath(url.path(QUrl::FullyDecoded));
    if (unit.isEmpty()) return false;
    QWebSocket* raw = socket.get();
    std::unique_ptr<QWebSocket> owned = std::move(socket);
    const std::optional<ViewerRights> rights = admitSocket(*raw, admission_);
    if (!rights || !units_.hasUnit(unit)) {
        if (rights) raw->close(static_cast<QWebSocketProtocol::CloseCode>(close_code::PolicyViolation), "no such unit");
        // Deletion is left to the event loop, so the socket is not destroyed within this call.
        owned.release()->deleteLater();
        return true;
    }
    // Ids start at 1 and so never equal kEveryViewer, which is 0.
    const quint64 id = nextViewerId++;
    auto viewer = std::make_unique<Viewer>();
    viewer->unit = unit;
    viewer->mayOperate = rights->mayOperate;
    bool ok = false;
    const int scale = QUrlQuery(url).queryItemValue(QStringLiteral("scale")).toInt(&ok);
    // A scale of 7 becomes 3; one that is absent or no number becomes 1.
    viewer->scale = ok ? std::clamp(scale, kMinScale, kMaxScale) : kMinScale;
    // The handlers keep the id and look the viewer up each time, so a signal for a viewer already
    // removed finds nothing.
    connect(raw, &QWebSocket::textMessageReceived, this, [this, id](const QString& m) { received(id, m); });
    connect(raw, &QWebSocket::binaryMessageReceived, this,
            [this, id](const QByteArray&) { refuse(id, close_code::Unsupported, QStringLiteral("binary message")); });
    connect(raw, &QWebSocket::disconnected, this, [this, id] { gone(id); });
    viewer->socket = std::move(owned);
    // The viewer is in the map before the attach is posted, so its whole picture finds it there.
    Viewer& added = *viewers_.emplace(id, std::move(viewer)).first->second;
    attachToUnit(id, added);
    return true;
}

void PanelViewerHub::attachToUnit(quint64 id, const Viewer& viewer) {
    // Copied out, as the viewer may be gone by the time the unit's thread runs the call.
    const QString unit = viewer.unit;
    const int scale = viewer.scale;
    units_.post(unit, [lifeline = lifeline_, serial = serial_, unit, id, scale](WebPanel& web) {
        // A hub that went meanwhile has no viewer to attach.
        const std::lock_guard lock(lifeline->mutex);
        PanelViewerHub* hub = lifeline->hub;
        if (!hub) return;
        PanelStream& stream = web.stream();
        // An unset property reads as 0 and serials start at 1, so a new stream gets wired. A
        // second viewer of the unit finds the serial already there; wiring again would deliver
        // every frame twice.
        if (stream.property(kWiredHubProperty).toULongLong() != serial) {
            // With the hub as context object, delivery runs on the hub's thread and the connection
            // ends with the hub.
            connect(&stream, &PanelStream::frameReady, hub,
                    [hub, unit](quint64 v, int s, const QByteArray& f) { hub->deliverFrame(unit, v, s, f); });
            connect(&stream, &PanelStream::noteReady, hub,
                    [hub, unit](quint64 v, const QByteArray& json) { hub->deliverNote(unit, v, json); });
            stream.setProperty(kWiredHubProperty, serial);
        }
        // Must follow the wiring: attach() emits the notes and the whole picture at once.
        stream.attach(id, scale);
    });
}

void PanelViewerHub::received(quint64 id, const QString& message) {
    auto it = viewers_.find(id);
    if (it == viewers_.end() || it->second->closing) return;
    Viewer& viewer = *it->second;
    const QByteArray bytes = message.toUtf8();
    auto decoded = decodeWebInput(bytes);
    if (auto* refusal = std::get_if<WebInputRefusal>(&decoded)) {
        refuse(id, refusal->closeCode, refusal->reason);
        return;
    }
    WebInput in = std::get<WebInput>(decoded);
    if (!viewer.mayOperate) {
        // Once a press, key or step: moves and releases follow a press.
        if (in.type != WebInputType::Move && in.type != WebInputType::Up)
            sendNote(viewer, QString::fromLatin1(kWatchOnly));
        return;
    }
    if (in.type == WebInputType::Down) viewer.leftHeld = true;
    if (in.type == WebInputType::Up) viewer.leftHeld = false;
    // The hub's own record sets this, so a move between a press and its release goes out as held.
    in.leftHeld = viewer.leftHeld;
    units_.post(viewer.unit, [in](WebPanel& web) { web.input().submit(in); });
}

void PanelViewerHub::sendNote(Viewer& viewer, const QString& text) {
    const QJsonObject note{{"type", "note"}, {"text", text}};
    viewer.socket->sendTextMessage(QString::fromUtf8(QJsonDocument(note).toJson(QJsonDocument::Compact)));
}

void PanelViewerHub::refuse(quint64 id, uint16_t code, const QString& reason) {
    auto it = viewers_.find(id);
    if (it == viewers_.end() || it->second->closing) return;
    it->second->closing = true;
    it->second->socket->close(static_cast<QWebSocketProtocol::CloseCode>(code), reason);
    // disconnected() follows and ends the viewer.
}

void PanelViewerHub::unitGone(const QString& unit) {
    // Ids are collected first because closing a socket can lead to gone(), which erases from the
    // map.
    std::vector<quint64> closing;
    for (const auto& [id, viewer] : viewers_)
        if (viewer->unit == unit) closing.push_back(id);
    for (quint64 id : closing) refuse(id, close_code::GoingAway, QStringLiteral("the unit's panel was replaced"));
}

void PanelViewerHub::gone(quint64 id) {
    auto it = viewers_.find(id);
    if (it == viewers_.end()) return;
    std::unique_ptr<Viewer> viewer = std::move(it->second);
    viewers_.erase(it);
    viewer->socket->disconnect(this);
    // This runs inside the socket's own disconnected() signal, so deleting the socket right here
    // would destroy the sender while it is still emitting.
    viewer->socket.release()->deleteLater();
    units_.post(viewer->unit, [id](WebPanel& web) { web.stream().detach(id); });
}

void PanelViewerHub::deliverFrame(const QString& unit, quint64 to, int scale, const QByteArray& frame) {
    std::vector<quint64> tooSlow;
    for (auto& [id, viewer] : viewers_) {
        if (viewer->unit != unit || viewer->closing || viewer->scale != scale) continue;
        if (to == PanelStream::kEveryViewer) {
            // Older than the whole picture this viewer waits for.
            if (!viewer->ready) continue;
        } else if (to != id) {
            continue;
        }
        // Only a frame addressed to this viewer gets here while ready is false, and that is its
        // whole picture; shared frames follow from then on.
        viewer->ready = true;
        viewer->socket->sendBinaryMessage(frame);
        // Measured after sending, so the frame just queued counts towards the 16 MiB.
        if (viewer->socket->bytesToWrite() > kMaxUnsentBytes) tooSlow.push_back(id);
    }
    for (quint64 id : tooSlow) refuse(id, close_code::PolicyViolation, QStringLiteral("too slow"));
}

// Notes do not wait for ready, since those about open block windows are emitted ahead of a new
// viewer's whole picture.
void PanelViewerHub::deliverNote(const QString& unit, quint64 to, const QByteArray& json) {
    for (auto& [id, viewer] : viewers_) {
        if (viewer->unit != unit || viewer->closing) continue;
        if (to != PanelStream::kEveryViewer && to != id) continue;
        viewer->socket->sendTextMessage(QString::fromUtf8(json));
    }
}

} // namespace tarvo::gateway
