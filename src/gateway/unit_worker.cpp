/*
 * Runs one unit's session on a thread of its own and publishes its state for other threads.
 * start() moves the worker to that thread, where setUp builds link, panel and web panel;
 * tryConnect opens the session, and failures lead through scheduleRetry back to it. Calls from
 * outside arrive through queue, which holds them back while the thread is in a nested wait. Link
 * events come through the pump to handleEvent. Other threads see the result through publish, which
 * swaps in a new UnitStatus under a mutex; the session state behind it belongs to the unit's
 * thread and has no lock.
 */
#include "gateway/unit_worker.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QMetaObject>
#include <atomic>
#include <chrono>
#include <future>

#include "gateway/daypart_starts.h"
#include "gateway/event_log.h"
#include "gateway/password_source.h"
#include "gateway/unit_status_reader.h"
#include "gateway/web/web_panel.h"
#include "link/link.h"
#include "link/link_events.h"
#include "link/reports/daypart_list.h"
#include "link/result_codes.h"
#include "operations/preset_operations.h"
#include "operations/schedule_operations.h"
#include "operations/system_operations.h"
#include "panel/link_reports.h"
#include "panel/meter_readings.h"
#include "panel/panel.h"
#include "platform/main_thread_event_queue.h"
#include "platform/qt/qt_event_pump.h"
#include "platform/qt/qt_timer_host.h"
#include "tables/control_ids.h"
#include "tables/param_class.h"
#include "tables/timer_ids.h"

namespace tarvo::gateway {

namespace {

constexpr int kHeartbeatMs = 1000;
// Meter reports come many times a second; the status is published at most
// this often for them (every other change is published at once).
constexpr qint64 kMeterPublishMs = 250;
constexpr int kMsPerMinute = 60000;
// A preset report may come this long after the daypart's start.
constexpr int kScheduleToleranceSeconds = 10;

// While the unit's thread ends, open questions on its panel are closed this often.
constexpr int kStopPollMs = 50;

constexpr const char* kInUse = "the unit is in use by another user";

std::atomic<quint64> workerSerials{0};

QDateTime nowUtc() { return QDateTime::currentDateTimeUtc(); }

} // namespace

UnitWorker::UnitWorker(UnitConfig config, QString credentialsDir)
    : config_(std::move(config)), serial_(++workerSerials), credentialsDir_(std::move(credentialsDir)) {
    thread_.setObjectName(QStringLiteral("unit ") + config_.name);
    published_.name = config_.name;
    published_.target = config_.target;
    published_.phaseSince = nowUtc();
    alarms_.setThresholds(config_.alarms);
}

UnitWorker::~UnitWorker() { stop(); }

void UnitWorker::start() {
    // started is emitted on the new thread before its event loop begins, so setUp has built the
    // panel before a queued job can look for it.
    moveToThread(&thread_);
    connect(&thread_, &QThread::started, this, &UnitWorker::setUp);
    thread_.start();
}

// Must be called from another thread: it blocks until the queued tearDown has run, which the
// unit's own thread could not do while blocked here.
void UnitWorker::stop() {
    if (!thread_.isRunning()) return;
    // The unit's thread may be inside a wait for the unit: it tears down
    // once that wait is over.
    std::promise<void> tornDown;
    std::future<void> done = tornDown.get_future();
    queue([this, &tornDown] {
        tearDown();
        tornDown.set_value();
    });
    // A question a viewer left open on the panel keeps its loop going: it is
    // closed unanswered (and so is any that follows) until the thread is done.
    while (done.wait_for(std::chrono::milliseconds(kStopPollMs)) != std::future_status::ready)
        QMetaObject::invokeMethod(this, [this] {
            // This goes past whenSettled: a job from queue would be held back by the very loop it
            // has to end.
            if (panel_ && panel_->box().isOpen()) panel_->box().close();
        });
    thread_.quit();
    thread_.wait();
}

UnitStatus UnitWorker::status() const {
    std::lock_guard lock(statusMutex_);
    return published_;
}

void UnitWorker::post(std::function<void(Panel&)> job) {
    queue([this, job = std::move(job)] {
        if (panel_) job(*panel_);
    });
}

void UnitWorker::call(QObject* context, std::function<ApiReply(Panel&)> job, std::function<void(ApiReply)> done) {
    queue([this, context, job = std::move(job), done = std::move(done)]() mutable {
        ApiReply reply = panel_ ? job(*panel_)
                                : ApiReply::error(http_status::ServiceUnavailable, "unavailable",
                                                  QStringLiteral("the unit is shutting down"));
        // Published before the answer is sent, so a client that asks for the status right after
        // its reply finds the job's effect.
        publish(true);
        QMetaObject::invokeMethod(
            context, [done = std::move(done), reply = std::move(reply)]() mutable { done(std::move(reply)); },
            Qt::QueuedConnection);
    });
}

void UnitWorker::queue(std::function<void()> job) {
    QMetaObject::invokeMethod(
        this, [this, job = std::move(job)]() mutable { whenSettled(std::move(job)); }, Qt::QueuedConnection);
}

// waitDepth_ counts the nested waits now running. Above 0, code further down the stack is in
// mid-step, so the job is kept for waitInside to release. Both fields are touched on the unit's
// thread only and need no lock.
void UnitWorker::whenSettled(std::function<void()> job) {
    if (waitDepth_ == 0) {
        job();
        return;
    }
    deferred_.push_back(std::move(job));
}

void UnitWorker::waitInside(const std::function<void()>& wait) {
    ++waitDepth_;
    wait();
    // Only the outermost wait releases the jobs: a message box inside a wait for the unit ends
    // with depth 1 and leaves them.
    if (--waitDepth_ != 0 || deferred_.empty()) return;
    // What came meanwhile runs from the thread's own loop, in order, never
    // inside the code that waited.
    QMetaObject::invokeMethod(
        this,
        [this] {
            std::vector<std::function<void()>> jobs;
            // Swapped out first, since a job that waits may add to deferred_ during the loop. If
            // another wait is on by then, whenSettled puts the jobs back in their order.
            jobs.swap(deferred_);
            for (auto& job : jobs) whenSettled(std::move(job));
        },
        Qt::QueuedConnection);
}

// Skips whenSettled, so the web panel is reached even while a message box's loop holds other jobs
// back.
void UnitWorker::postWeb(std::function<void(WebPanel&)> job) {
    QMetaObject::invokeMethod(
        this,
        [this, job = std::move(job)] {
            if (web_) job(*web_);
        },
        Qt::QueuedConnection);
}

// ---- set-up and tear-down (unit thread) ----------------------------------------------

void UnitWorker::setUp() {
    events_ = std::make_unique<platform::MainThreadEventQueue>();
    pump_ = std::make_unique<platform::QtEventPump>(*events_, [this](const platform::LinkEvent& e) { handleEvent(e); });
    panelTimers_ = std::make_unique<platform::QtTimerHost>([this](int id) { onTimer(id); });
    auto link = std::make_unique<Link>();
    link_ = link.get();
    link_->setEventSink(events_.get());
    panel_ = std::make_unique<Panel>();
    panel_->setOwnedLink(std::move(link));
    web_ = std::make_unique<WebPanel>(*panel_);
    const auto pause = [this](int ms) { this->pause(ms); };
    bindPresetOperations(*panel_, PresetOperationOptions{.pause = pause});
    bindScheduleOperations(*panel_, ScheduleOperationOptions{.pause = pause});
    bindSystemOperations(*panel_);
    // Link events and the viewers' input wait while the thread waits for the
    // unit or runs a message box's loop.
    link_->setMainThreadWaiter([this](const std::function<bool()>& done) {
        // The hold keeps the pump from delivering link events for the length of the wait;
        // waitInside does the same for queued jobs.
        platform::QtEventPump::Hold hold(*pump_);
        waitInside([&] { web_->waitUntil(done); });
    });
    web_->windows().setNestedLoop([this](const std::function<bool()>& done) {
        platform::QtEventPump::Hold hold(*pump_);
        waitInside([&] {
            while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        });
    });
    panel_->attachWindows(&web_->windows(), panelTimers_.get());
    panel_->setErrorCountSource([this] { return link_->errorCount(); });
    panel_->buildBasePages();
    link_->startThread();

    // Created here and not in the constructor, so that the timers belong to the unit's thread.
    // Their timeouts go through whenSettled, as a nested loop also delivers them and a reconnect
    // must not start inside a running wait.
    retryTimer_ = new QTimer(this);
    retryTimer_->setSingleShot(true);
    connect(retryTimer_, &QTimer::timeout, this, [this] { whenSettled([this] { tryConnect(); }); });
    heartbeatTimer_ = new QTimer(this);
    connect(heartbeatTimer_, &QTimer::timeout, this, [this] { whenSettled([this] { heartbeat(); }); });
    heartbeatTimer_->start(kHeartbeatMs);
    idleTimer_ = new QTimer(this);
    idleTimer_->setSingleShot(true);
    connect(idleTimer_, &QTimer::timeout, this, [this] { whenSettled([this] { idleTimeout(); }); });

    if (config_.onDemand)
        setPhase(LinkPhase::Idle, QStringLiteral("watched on demand"));
    else
        tryConnect();
}

void UnitWorker::idleTimeout() {
    // A release outranks the idle limit: retryTimer_ is then timing its end and must keep running.
    if (phase_ == LinkPhase::Released) return;
    retryTimer_->stop();
    endSession(true);
    setPhase(LinkPhase::Idle, QStringLiteral("watched on demand; no client asked for a while"));
}

void UnitWorker::tearDown() {
    // Qt timers can be stopped only from their own thread, so this happens here and not in stop().
    retryTimer_->stop();
    heartbeatTimer_->stop();
    idleTimer_->stop();
    // Comes while the waiters are still set, since the logout may wait for the unit.
    endSession(true);
    // The panel logs out and closes the link it owns; the pump goes before the queue.
    link_->setMainThreadWaiter({});
    web_->windows().setNestedLoop({});
    panel_->attachWindows(nullptr, nullptr);
    // Dependents go first: web_ was built on *panel_, and the link inside the panel has events_ as
    // its sink.
    web_.reset();
    panel_.reset();
    link_ = nullptr;
    panelTimers_.reset();
    pump_.reset();
    events_.reset();
}

// ---- the session ---------------------------------------------------------------------

void UnitWorker::tryConnect() {
    if (!panel_ || phase_ == LinkPhase::Connected) return;
    setPhase(LinkPhase::Connecting, QString());
    // Read anew for each try, so a corrected password file takes effect without a restart.
    PasswordReading password = readUnitPassword(config_, credentialsDir_);
    if (!password.secret) {
        scheduleRetry(LinkPhase::Refused, password.problem);
        return;
    }
    const int32_t connected = link_->connect(config_.linkTarget.toStdString());
    panel_->setConnectResult(connected);
    if (connected == result::UnitBusy) {
        scheduleRetry(LinkPhase::Busy, QLatin1String(kInUse));
        return;
    }
    if (connected != result::Ok) {
        scheduleRetry(LinkPhase::Lost, QStringLiteral("cannot connect (%1)").arg(connected));
        return;
    }
    const int32_t login = link_->login(password.secret->view());
    // Dropped as soon as login has used it, so the secret is not held for the length of the
    // session.
    password.secret.reset();
    if (login != result::Ok) {
        endSession(false);
        if (login == result::WrongPassword)
            scheduleRetry(LinkPhase::Refused, QStringLiteral("wrong password"));
        else if (login == result::UnitBusy)
            scheduleRetry(LinkPhase::Busy, QLatin1String(kInUse));
        else
            scheduleRetry(LinkPhase::Lost, QStringLiteral("login failed (%1)").arg(login));
        return;
    }
    panel_->setSessionResult(result::Ok);
    // A higher number grants more. The unit did accept this password, so the session is logged out
    // before the retry is set.
    if (panel_->security().level() < config_.level) {
        const QString reason = QStringLiteral("the password grants level %1 (%2), %3 (%4) is needed")
                                   .arg(levelName(panel_->security().level()))
                                   .arg(panel_->security().level())
                                   .arg(levelName(config_.level))
                                   .arg(config_.level);
        endSession(true);
        scheduleRetry(LinkPhase::Refused, reason);
        return;
    }
    ++connects_;
    // Comes after the password and level checks, so repeated refusals keep lengthening the wait.
    backoff_.reset();
    lastReport_ = nowUtc();
    // 0 makes the session's first preset report a starting point and not a change.
    lastPreset_ = 0;
    const std::string style = link_->unitStyle();
    if (style == "FM7.5") panel_->applyStyle(StyleFm);
    if (style == "AM7.5") panel_->applyStyle(StyleAm);
    showSessionOpened(*panel_);
    panel_->goToPage(page_id::MainMenu, PageEntry::Direct);
    panel_->drawPanel();
    panel_->drawMeterStrip();
    // Comes last, because handleEvent ignores events until the phase is Connected, and the panel
    // is set up by now.
    setPhase(LinkPhase::Connected, QString());
}

void UnitWorker::endSession(bool logout) {
    if (!link_) return;
    damagedBefore_ += static_cast<quint64>(std::max(0, link_->errorCount()));
    // Both are read before showOffLine runs the closing steps. A logout needs a session and a live
    // link; the transport is closed whether or not the logout took place.
    const bool sessionOpen = panel_->sessionResult() == result::Ok;
    const bool transportOpen = link_->isConnected();
    panel_->showOffLine([&] {
        if (logout && sessionOpen && !link_->linkLost()) link_->logout();
        if (transportOpen) link_->disconnect();
    });
    panel_->setSessionResult(result::NoSession);
    panel_->setConnectResult(result::NoSession);
}

void UnitWorker::scheduleRetry(LinkPhase phase, const QString& reason) {
    setPhase(phase, reason);
    retryTimer_->start(backoff_.nextDelayMs());
}

void UnitWorker::setPhase(LinkPhase phase, const QString& reason) {
    // A new reason within the same phase is logged but leaves phaseSince_ alone; the same phase
    // and reason again is only published.
    if (phase != phase_ || reason != reason_)
        logLinkState(config_.name, QString::fromLatin1(linkPhaseName(phase)), reason);
    if (phase != phase_) phaseSince_ = nowUtc();
    phase_ = phase;
    reason_ = reason;
    publish(true);
}

bool UnitWorker::watched() const { return web_ && web_->stream().viewerCount() > 0; }

void UnitWorker::pause(int ms) {
    const QDeadlineTimer deadline(ms);
    web_->waitUntil([&deadline] { return deadline.hasExpired(); });
}

void UnitWorker::release(int minutes) {
    queue([this, minutes] {
        const int m = std::clamp(minutes, 1, kLongestReleaseMinutes);
        retryTimer_->stop();
        idleTimer_->stop();
        endSession(true);
        // Set before setPhase, which publishes it at once.
        releasedUntil_ = nowUtc().addSecs(static_cast<qint64>(m) * 60);
        setPhase(LinkPhase::Released,
                 QStringLiteral("released to a local user until %1").arg(releasedUntil_.toString(Qt::ISODate)));
        // The retry timer doubles as the end of the release: tryConnect runs when it fires, and
        // the backoff is not advanced.
        retryTimer_->start(m * kMsPerMinute);
    });
}

void UnitWorker::resume() {
    queue([this] {
        if (phase_ != LinkPhase::Released) return;
        retryTimer_->stop();
        backoff_.reset();
        tryConnect();
    });
}

void UnitWorker::touch() {
    if (!config_.onDemand) return;
    queue([this] {
        if (!panel_) return;
        // Each touch restarts the countdown, so it runs out only after onDemandIdleSeconds without
        // one.
        idleTimer_->start(static_cast<int>(config_.onDemandIdleSeconds * 1000));
        // In the other phases a session is open, a retry is timed or the unit is released, so no
        // new try is started.
        if (phase_ == LinkPhase::Idle) tryConnect();
    });
}

// ---- link events ---------------------------------------------------------------------

void UnitWorker::handleEvent(const platform::LinkEvent& e) {
    // Drops events left over from a session that has ended.
    if (!panel_ || phase_ != LinkPhase::Connected) return;
    lastReport_ = nowUtc();
    switch (e.id) {
    case link_event::Meters:
        showMeterReadings(*panel_);
        if (watched()) {
            panel_->drawMeterStrip();
            if (panel_->blockWindows().anyOpen()) panel_->blockWindows().refresh(false);
        }
        publish(false);
        break;
    case link_event::Value: showValueReport(*panel_, e.first, e.second); break;
    case link_event::Presets: onPresets(); break;
    case link_event::Clock:
        showClockReport(*panel_);
        publish(true);
        break;
    case link_event::LinkLost:
        // A close of an earlier session may post its event late; only a
        // link that is really gone now counts.
        if (e.second == -1 && (!link_->isConnected() || link_->linkLost() || link_->readsFailing())) onLinkLost();
        break;
    default: break;
    }
}

void UnitWorker::onPresets() {
    showPresetReport(*panel_);
    const int onAir = link_->presetEntry(0, nullptr, nullptr);
    // A repeat of the same preset does not count: reports of 5, 5, 7 make one change.
    if (lastPreset_ != 0 && onAir != lastPreset_) {
        const bool onSchedule = presetChangeOnSchedule();
        if (!onSchedule) ++unscheduled_;
        alarms_.presetChanged(onSchedule, nowUtc());
    }
    lastPreset_ = onAir;
    publish(true);
}

bool UnitWorker::presetChangeOnSchedule() const {
    std::vector<DaypartStart> starts;
    DaypartInfo info;
    // Starts are kept as seconds of the day: 06:30:10 becomes 23410.
    for (int i = 0; link_->daypart(i, info) == result::Ok; ++i)
        starts.push_back({info.day, info.startHour * 3600 + info.startMinute * 60 + info.startSecond});
    int h = 0, m = 0, sec = 0, y = 0, mo = 0, d = 0;
    QDateTime at = QDateTime::currentDateTime();
    // The unit's own clock is preferred, since a host clock that differs by more than the
    // tolerance would make a scheduled change look unscheduled. The host's time is the fallback.
    if (link_->unitTime(h, m, sec) == result::Ok && link_->unitDate(y, mo, d) == result::Ok) {
        const QDateTime unit(QDate(y, mo, d), QTime(h, m, sec));
        if (unit.isValid()) at = unit;
    }
    const int weekday = at.date().dayOfWeek() % 7; // Sunday 0
    return isDaypartStart(starts, weekday, at.time().msecsSinceStartOfDay() / 1000, kScheduleToleranceSeconds);
}

void UnitWorker::onLinkLost() {
    ++losses_;
    endSession(false);
    scheduleRetry(LinkPhase::Lost, QStringLiteral("the link to the unit was lost"));
}

void UnitWorker::onTimer(int id) {
    if (id == timer_id::ValueChange && panel_) {
        // Stopped first, so that a timer the panel starts again while handling the expiry
        // survives.
        panelTimers_->killTimer(timer_id::ValueChange);
        panel_->valueChangeTimerExpired();
    }
}

// Keeps the clock offset and the alarms current even when the unit reports nothing.
void UnitWorker::heartbeat() { publish(true); }

// ---- the published status ------------------------------------------------------------

void UnitWorker::publish(bool force) {
    const QDateTime now = nowUtc();
    // After a publish at 1000 ms, meter reports at 1100 and 1249 are skipped and one at 1250 goes
    // out. A skipped report is not queued: the next publish reads the link's latest values.
    if (!force && lastPublishMs_ != 0 && now.toMSecsSinceEpoch() - lastPublishMs_ < kMeterPublishMs) return;
    lastPublishMs_ = now.toMSecsSinceEpoch();
    UnitStatus s;
    s.name = config_.name;
    s.target = config_.target;
    s.phase = phase_;
    s.phaseSince = phaseSince_;
    s.reason = reason_;
    s.releasedUntil = releasedUntil_;
    // In any other phase style, preset, clock and meters keep their empty defaults, so no data of
    // an ended session is shown.
    if (link_ && phase_ == LinkPhase::Connected) readLinkStatus(*link_, *panel_, now, s);
    s.lastReport = lastReport_;
    s.connects = connects_;
    s.losses = losses_;
    s.damagedRecords = damagedBefore_ + (link_ && link_->isConnected() ? std::max(0, link_->errorCount()) : 0);
    s.unscheduledPresetChanges = unscheduled_;
    // Comes after the fields above, because the alarms are judged from this very status.
    s.alarms = alarms_.update(s, now);
    {
        // The lock covers only the move. It is released before statusChanged, whose directly
        // connected slots may call status().
        std::lock_guard lock(statusMutex_);
        published_ = std::move(s);
    }
    emit statusChanged(config_.name);
}

} // namespace tarvo::gateway
