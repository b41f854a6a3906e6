#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ctl/ctl_failure.h"
#include "ctl/unit_address.h"

namespace tarvo {
class Link;
class Panel;
namespace platform {
class MainThreadEventQueue;
class QtEventPump;
struct LinkEvent;
} // namespace platform
} // namespace tarvo

namespace tarvo::ctl {

// One session with one unit for one command: the panel model and its link
// (the same a desktop session uses, without windows), connected and logged
// in by open() and logged out and disconnected by close() or at the end.
// Main thread only.
class UnitSession {
public:
    UnitSession();
    ~UnitSession(); // closes an open session
    UnitSession(const UnitSession&) = delete;
    UnitSession& operator=(const UnitSession&) = delete;

    // Connects and logs in; the panel takes the unit's style. A failure
    // leaves the link disconnected.
    std::optional<CtlFailure> open(const UnitAddress& address);
    // Logs out (the reports off) and disconnects; nothing when not open.
    void close();
    bool isOpen() const;
    // The saved connection's name or the target of the open session.
    const std::string& label() const { return label_; }

    Panel& panel() { return *panel_; }
    Link& link();

    // The link's events (presets, values, clock, schedule, link lost) go to
    // handler on the main loop from now on; an empty handler drops them.
    void onEvent(std::function<void(const platform::LinkEvent&)> handler);
    // Waits until the preset list has come (it follows the login) or the
    // time is out; whether it is known.
    bool awaitPresetList(int timeoutMs);
    // Waits until an event of id has come since the login (link_event ids:
    // the schedule, the clock) or the time is out; whether one came.
    bool awaitEvent(int32_t id, int timeoutMs);
    // Handles the queued link events and returns.
    void pumpEvents();

private:
    std::unique_ptr<platform::MainThreadEventQueue> events_;
    std::unique_ptr<Panel> panel_;
    std::unique_ptr<platform::QtEventPump> pump_;
    std::function<void(const platform::LinkEvent&)> handler_;
    std::set<int32_t> seen_;
    std::vector<std::string> comDevices_;
    std::string label_;
    bool open_ = false;
};

} // namespace tarvo::ctl
