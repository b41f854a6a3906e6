#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <map>
#include <memory>
#include <mutex>

#include "gateway/web/viewer_admission.h"

class QWebSocket;

namespace tarvo::gateway {

class UnitPanelAccess;
struct WebInput;

// The panel viewers of every unit, on the server's thread. A viewer is a
// WebSocket on /api/v1/units/NAME/panel?scale=N of the page's own origin,
// with valid credentials. It receives the unit's frames (binary, see
// panel_frame.h) and notes (JSON text); its input messages (JSON text, see
// web_input_decoder.h) go to the unit's thread and through the panel's
// routing. A viewer that may only watch gets a note instead. A message that
// is no input closes that viewer's socket with a code that says why; the
// others go on.
class PanelViewerHub final : public QObject {
    Q_OBJECT
public:
    // A viewer that has not taken this much of what was sent is too slow: it is closed.
    static constexpr qint64 kMaxUnsentBytes = 16 * 1024 * 1024;
    static constexpr const char* kPathPrefix = "/api/v1/units/";
    static constexpr const char* kPathSuffix = "/panel";
    // The property of a unit's PanelStream that names the hub (its serial)
    // whose signals it already reaches.
    static constexpr const char* kWiredHubProperty = "tarvoPanelViewerHub";

    PanelViewerHub(UnitPanelAccess& units, ViewerAdmission admission, QObject* parent = nullptr);
    ~PanelViewerHub() override;

    // The unit a socket's path names, empty when it is no panel path.
    static QString unitOfPath(const QString& path);
    // Takes a socket whose path is a panel path; false (socket untouched) otherwise.
    bool accept(std::unique_ptr<QWebSocket>& socket);
    int viewerCount() const { return static_cast<int>(viewers_.size()); }
    // The unit's panel is gone (the unit was removed, or replaced by a new
    // one of the same name): its viewers are closed as going away, and a
    // page that opens its socket again watches the new panel.
    void unitGone(const QString& unit);

private:
    struct Viewer;
    void received(quint64 id, const QString& message);
    void refuse(quint64 id, uint16_t code, const QString& reason);
    void gone(quint64 id);
    void deliverFrame(const QString& unit, quint64 viewer, int scale, const QByteArray& frame);
    void deliverNote(const QString& unit, quint64 viewer, const QByteArray& json);
    void sendNote(Viewer& viewer, const QString& text);
    void attachToUnit(quint64 id, const Viewer& viewer);

    // What calls waiting on a unit's thread reach the hub through: nobody
    // once the hub is gone.
    struct Lifeline {
        std::mutex mutex;
        PanelViewerHub* hub = nullptr;
    };

    UnitPanelAccess& units_;
    ViewerAdmission admission_;
    std::shared_ptr<Lifeline> lifeline_;
    const quint64 serial_;
    std::map<quint64, std::unique_ptr<Viewer>> viewers_;
};

} // namespace tarvo::gateway
