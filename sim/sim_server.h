#pragma once
// The unit's event loop: the TCP listener or the pseudo-terminal, the session,
// the modem, the clock, the state file, until SIGINT or SIGTERM.
#include <atomic>
#include <functional>

#include "sim/sim_config.h"
#include "sim/transcript.h"
#include "sim/unit_state.h"

namespace tarvo::sim {

class SimServer {
public:
    // saveState is called (at most a few times a second) after the state changed, and at the end.
    SimServer(const SimConfig& config, UnitState& state, Transcript& transcript, std::function<void()> saveState);
    // Returns the process exit code: 0 after a stop request, 1 when the transport cannot be set up.
    int run(const std::atomic<bool>& stop);

private:
    int runTcp(const std::atomic<bool>& stop);
    int runPty(const std::atomic<bool>& stop);
    void maybeSave(std::int64_t now, bool force);

    const SimConfig& config_;
    UnitState& state_;
    Transcript& transcript_;
    std::function<void()> saveState_;
    bool dirty_ = false;
    std::int64_t lastSave_ = 0;
};

// Whether a dotted IPv4 address is a loopback address (127.0.0.0/8).
bool isLoopbackAddress(const std::string& address);

} // namespace tarvo::sim
