#pragma once
#include <memory>
#include <string>
#include <vector>

#include "support/sim_process.h"

namespace tarvo::soak {

// The units the gateway watches: one tarvo-unit-sim each on a loopback port
// of its own (meters at the simulator's default, about 30 reports a
// second), each of which can be killed and started again on the same port.
class SimulatedUnits {
public:
    // Starts count units; false when one did not name its port.
    bool start(int count);

    int count() const { return static_cast<int>(ports_.size()); }
    int port(int unit) const { return ports_[static_cast<size_t>(unit)]; }
    // "U01", "U02", ...: the unit's name in the gateway's config.
    static std::string name(int unit);

    // Ends the unit's process at once (SIGKILL): its connection closes
    // without a logout, as when a unit loses power.
    void kill(int unit);
    // Starts the unit again on its port; false when it did not listen there.
    bool restart(int unit);

private:
    std::vector<std::unique_ptr<testing::SimProcess>> processes_;
    std::vector<int> ports_;
};

} // namespace tarvo::soak
