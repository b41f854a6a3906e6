#pragma once
#include <QDateTime>
#include <QObject>
#include <QThread>
#include <QTimer>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "gateway/alarm_tracker.h"
#include "gateway/api_reply.h"
#include "gateway/gateway_config.h"
#include "gateway/reconnect_backoff.h"
#include "gateway/unit_status.h"

namespace tarvo {
class Link;
class Panel;
namespace platform {
class MainThreadEventQueue;
class QtEventPump;
class QtTimerHost;
struct LinkEvent;
} // namespace platform
} // namespace tarvo

namespace tarvo::gateway {

class WebPanel;

// One unit of the gateway on a thread of its own with its own event loop:
// its Link and Panel with the WebPanel that browsers see and work it
// through (drawn only while someone watches), the login kept up (lost links,
// busy units and refused logins tried again with back-off), the hand-over to
// a local user, and a published copy of its status that any thread reads.
// Everything but status(), config() and the queued calls runs on the unit's
// thread.
class UnitWorker final : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultReleaseMinutes = 30;
    static constexpr int kLongestReleaseMinutes = 24 * 60;

    UnitWorker(UnitConfig config, QString credentialsDir);
    ~UnitWorker() override;

    // Starts the unit's thread, which connects (unless on demand).
    void start();
    // Logs out, disconnects and ends the thread (blocks until it has ended).
    void stop();

    const UnitConfig& config() const { return config_; }
    // Tells this worker from any other, also one that came after it at the same address.
    quint64 serial() const { return serial_; }
    UnitStatus status() const;
    QJsonObject statusJson() const { return unitStatusJson(status()); }

    // Runs job on the unit's thread with its panel (queued; never waits).
    void post(std::function<void(Panel&)> job);
    // Runs job on the unit's thread and hands its reply to done on the
    // thread of context (queued both ways).
    void call(QObject* context, std::function<ApiReply(Panel&)> job, std::function<void(ApiReply)> done);
    // Runs job on the unit's thread with its web panel (queued; never waits).
    void postWeb(std::function<void(WebPanel&)> job);

    // Logs out and leaves the unit to a local user until minutes from now.
    void release(int minutes);
    // Connects again at once after a release.
    void resume();
    // A client asks for the unit: an on-demand unit connects and stays
    // connected until on_demand_idle_seconds (a minute) without requests.
    void touch();

signals:
    // The published status changed (emitted on the unit's thread).
    void statusChanged(const QString& name);

private:
    void setUp();
    // Runs job on the unit's thread once it is not inside a wait for the
    // unit or a message box's loop (queued).
    void queue(std::function<void()> job);
    // Runs job now, or after the wait the thread is inside.
    void whenSettled(std::function<void()> job);
    // Runs wait (which turns the thread's loop) as a wait: what the worker
    // is asked meanwhile comes after it.
    void waitInside(const std::function<void()>& wait);
    void idleTimeout();
    void tearDown();
    void tryConnect();
    void endSession(bool logout);
    void scheduleRetry(LinkPhase phase, const QString& reason);
    void setPhase(LinkPhase phase, const QString& reason);
    void handleEvent(const platform::LinkEvent& event);
    void onLinkLost();
    void onPresets();
    // Whether a preset change seen now is the start of a daypart.
    bool presetChangeOnSchedule() const;
    void onTimer(int id);
    void heartbeat();
    // Whether a browser watches the panel: only then are the panes drawn again for reports.
    bool watched() const;
    // Runs the thread's loop for ms, the viewers' input held.
    void pause(int ms);
    // Reads the link and panel into the published status.
    void publish(bool force);

    const UnitConfig config_;
    const quint64 serial_;
    const QString credentialsDir_;
    QThread thread_;

    // unit thread only
    std::unique_ptr<platform::MainThreadEventQueue> events_;
    std::unique_ptr<platform::QtEventPump> pump_;
    std::unique_ptr<platform::QtTimerHost> panelTimers_;
    std::unique_ptr<Panel> panel_;
    std::unique_ptr<WebPanel> web_;
    Link* link_ = nullptr;
    QTimer* retryTimer_ = nullptr;
    QTimer* heartbeatTimer_ = nullptr;
    QTimer* idleTimer_ = nullptr;
    ReconnectBackoff backoff_;
    AlarmTracker alarms_;
    LinkPhase phase_ = LinkPhase::Idle;
    QDateTime phaseSince_;
    QString reason_;
    QDateTime releasedUntil_;
    QDateTime lastReport_;
    qint64 lastPublishMs_ = 0;
    int lastPreset_ = 0;
    quint64 connects_ = 0;
    quint64 losses_ = 0;
    quint64 damagedBefore_ = 0;
    quint64 unscheduled_ = 0;

    mutable std::mutex statusMutex_;
    UnitStatus published_;

    // unit thread only: the waits the thread is inside and what came meanwhile
    int waitDepth_ = 0;
    std::vector<std::function<void()>> deferred_;
};

} // namespace tarvo::gateway
