/*
 * Wires a panel to a link and runs it on Qt's event loop. prepare() connects events, waits and
 * timers and starts the link's thread, start() opens the session and the periodic meter refresh,
 * and stop() undoes the callbacks. The calls must come in that order, since the later two use the
 * pointers prepare() stores.
 */
#include "gateway/web/server/sim_unit_panel.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include "app/link_event_handler.h"
#include "gateway/web/web_panel.h"
#include "link/link.h"
#include "link/link_events.h"
#include "operations/preset_operations.h"
#include "operations/schedule_operations.h"
#include "operations/system_operations.h"
#include "panel/panel.h"
#include "platform/qt/qt_event_pump.h"
#include "platform/qt/qt_timer_host.h"
#include "support/panel_session.h"
#include "tables/timer_ids.h"

namespace tarvo::testing {

namespace {
constexpr int kMeterRefreshMs = 30;
}

// Defaulted here because the header only forward-declares types held by unique_ptr, which must be
// complete where they are destroyed.
SimUnitPanel::SimUnitPanel() = default;
SimUnitPanel::~SimUnitPanel() = default;

void SimUnitPanel::prepare(Panel& panel, gateway::WebPanel& web) {
    panel_ = &panel;
    web_ = &web;
    events_.setQuietEvent(link_event::Meters);
    auto link = std::make_unique<Link>();
    link->setEventSink(&events_);
    panel.setOwnedLink(std::move(link));
    const auto pause = [this](int ms) { this->pause(ms); };
    bindPresetOperations(panel, PresetOperationOptions{.pause = pause});
    bindScheduleOperations(panel, ScheduleOperationOptions{.pause = pause});
    bindSystemOperations(panel);
    handler_ = std::make_unique<LinkEventHandler>(panel, *this);
    pump_ = std::make_unique<platform::QtEventPump>(
        events_, [this](const platform::LinkEvent& e) { handler_->handle(e.id, e.first, e.second); });
    // Link events wait while the thread waits for the unit or runs a message box's loop.
    panel.link()->setMainThreadWaiter([this](const std::function<bool()>& done) {
        // The hold lasts until this scope ends, so event delivery resumes once the wait returns.
        platform::QtEventPump::Hold hold(*pump_);
        web_->waitUntil(done);
    });
    web.windows().setNestedLoop([this](const std::function<bool()>& done) {
        platform::QtEventPump::Hold hold(*pump_);
        while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    });
    timers_ = std::make_unique<platform::QtTimerHost>([this](int id) {
        if (id != timer_id::ValueChange) return;
        // Killed before the panel is told, which makes the repeating timer act once per start.
        timers_->killTimer(id);
        panel_->valueChangeTimerExpired();
    });
    // Started last, when the event sink, handler and waiter are in place.
    panel.link()->startThread();
}

bool SimUnitPanel::start(const std::string& target) {
    panel_->attachWindows(&web_->windows(), timers_.get());
    // A failed login returns before the meter timer exists, so no refresh runs without a session.
    if (openPanelSession(*panel_, target, "tarvo") != 0) return false;
    meterRefresh_ = std::make_unique<QTimer>();
    QObject::connect(meterRefresh_.get(), &QTimer::timeout, [this] { refreshMeters(); });
    meterRefresh_->start(kMeterRefreshMs);
    return true;
}

void SimUnitPanel::stop() {
    // The refresh goes first, then the callbacks that capture this object and its pump.
    meterRefresh_.reset();
    if (timers_) timers_->killTimer(timer_id::ValueChange);
    if (panel_ && panel_->link()) panel_->link()->setMainThreadWaiter({});
    web_->windows().setNestedLoop({});
}

// Waits through the panel's waitUntil instead of sleeping; 0 ms has expired at the first test.
void SimUnitPanel::pause(int ms) {
    const QDeadlineTimer deadline(ms);
    web_->waitUntil([&deadline] { return deadline.hasExpired(); });
}

void SimUnitPanel::refreshMeters() {
    // Queued link events are handled first, so the drawing below reflects them.
    pump_->drain();
    panel_->drawMeterStrip();
    if (panel_->blockWindows().anyOpen()) panel_->blockWindows().refresh(false);
}

} // namespace tarvo::testing
