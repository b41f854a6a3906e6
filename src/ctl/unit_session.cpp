/*
 * Runs one session with a unit, from building the panel and link to logging in and out. The link
 * puts its events in a queue, and the pump hands them to this object while the main thread
 * processes Qt events. The waits and pumpEvents do that processing, so a command must keep calling
 * them for its handler to run. The waits are meant for after a successful open, and they end early
 * when the link is lost.
 */
#include "ctl/unit_session.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include "connection/com_port_devices.h"
#include "connection/serial_port_problem.h"
#include "connection/silence_limit.h"
#include "link/link.h"
#include "link/link_events.h"
#include "link/result_codes.h"
#include "panel/panel.h"
#include "platform/main_thread_event_queue.h"
#include "platform/qt/qt_event_pump.h"
#include "platform/qt/qt_settings_store.h"
#include "tables/style_lists.h"

namespace tarvo::ctl {
namespace {

// How often a wait for the unit's reports looks again.
constexpr int kPollMs = 20;

} // namespace

UnitSession::UnitSession()
    : events_(std::make_unique<platform::MainThreadEventQueue>()), panel_(std::make_unique<Panel>()) {
    // Meter reports carry no data of their own: readers poll the cells.
    events_->setQuietEvent(link_event::Meters);
    auto link = std::make_unique<Link>();
    link->setEventSink(events_.get());
    // The desktop program's settings: the devices of COM ports ("COM<n> Device")
    // and how long a silent unit counts as reachable.
    const platform::QtSettingsStore settings;
    comDevices_ = comPortDevices(&settings);
    link->setSilenceLimit(silenceLimitMs(settings));
    link->setTransportFactory(transportFactoryFor(comDevices_));
    panel_->setOwnedLink(std::move(link));
    // The event sink, silence limit and transport factory are all set before the link's thread
    // starts.
    panel_->link()->startThread();
    pump_ = std::make_unique<platform::QtEventPump>(*events_, [this](const platform::LinkEvent& e) {
        // The id is noted before the handler is called and whether or not there is one, so
        // awaitEvent needs no handler.
        seen_.insert(e.id);
        if (handler_) handler_(e);
    });
}

UnitSession::~UnitSession() {
    // Needs the panel and its link, so it comes before both resets.
    close();
    // The link goes with the panel; no event may reach this object after that.
    pump_.reset();
    // The link was given a plain pointer to events_, which is still alive here: members are
    // destroyed only after this body.
    panel_.reset();
}

Link& UnitSession::link() { return *panel_->link(); }

bool UnitSession::isOpen() const { return open_; }

std::optional<CtlFailure> UnitSession::open(const UnitAddress& address) {
    Link& unit = link();
    const int32_t connected = unit.connect(address.target, address.modemInit);
    panel_->setConnectResult(connected);
    if (connected != result::Ok) {
        CtlFailure failure = connectFailure(connected);
        // A COM port that does not open: why, in the words the desktop program uses.
        const size_t at = address.target.find('@');
        const auto port = parseComPortName(at == std::string::npos ? address.target : address.target.substr(at + 1));
        // Ports count from 1 and devices from 0, so port 2 takes comDevices_[1]. A port beyond the
        // list keeps the general failure message.
        if (connected == result::Refused && port && *port <= static_cast<int>(comDevices_.size())) {
            const std::string& device = comDevices_[static_cast<size_t>(*port - 1)];
            const std::string problem = serialPortProblem(device);
            failure.message = "cannot connect: " + device + " does not open" + (problem.empty() ? "" : ": " + problem);
        }
        return failure;
    }
    const int32_t login = unit.login(address.password);
    if (login != result::Ok) {
        // The link may have dropped during the login, so it is disconnected only if still
        // connected.
        if (unit.isConnected()) unit.disconnect();
        panel_->setConnectResult(result::NoSession);
        return loginFailure(login);
    }
    // Forgets the events of an earlier session, which would otherwise end awaitEvent at once.
    seen_.clear();
    label_ = address.label;
    panel_->setSessionResult(result::Ok);
    // A style text that is not known leaves the panel's style as it is.
    if (const int32_t style = styleOfUnitText(unit.unitStyle()); style != kNoStyle) panel_->applyStyle(style);
    open_ = true;
    return std::nullopt;
}

void UnitSession::close() {
    if (!open_) return;
    // Cleared first, so that a second call, such as the destructor's after an explicit close, does
    // nothing.
    open_ = false;
    Link& unit = link();
    panel_->setSessionResult(result::NoSession);
    // After a lost link there is nothing to log out of, but the panel's results are still reset.
    if (unit.isConnected()) {
        unit.logout();
        unit.disconnect();
    }
    panel_->setConnectResult(result::NoSession);
}

void UnitSession::onEvent(std::function<void(const platform::LinkEvent&)> handler) { handler_ = std::move(handler); }

bool UnitSession::awaitPresetList(int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    // Asks the link itself instead of seen_, so a list that is already there returns true even
    // with a timeout of 0.
    while (link().presetEntry(0, nullptr, nullptr) == 0) {
        if (deadline.hasExpired() || !link().isConnected()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, kPollMs);
        QThread::msleep(kPollMs);
    }
    return true;
}

} // namespace tarvo::ctl

namespace tarvo::ctl {

bool UnitSession::awaitEvent(int32_t id, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        pumpEvents();
        // An id stays in seen_ until the next open: a second wait for it returns without a new
        // report.
        if (seen_.count(id)) return true;
        if (deadline.hasExpired() || !link().isConnected()) return false;
        QThread::msleep(kPollMs);
    }
}

// Returns when no events are left or after about kPollMs, so in a long run of events some may wait
// for the next call.
void UnitSession::pumpEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents, kPollMs); }

} // namespace tarvo::ctl
