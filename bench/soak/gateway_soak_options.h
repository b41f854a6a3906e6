#pragma once
#include <optional>
#include <string>
#include <vector>

#include "soak/soak_options.h"

namespace tarvo::soak {

// The gateway soak's command line: the counts and lengths of the link soak
// (cycles, warm-up, samples, metered seconds) and how many units the gateway
// watches, where its files go and whether a fleet viewer is attached.
struct GatewaySoakOptions {
    static constexpr int kDefaultUnits = 50;
    static constexpr int kMostUnits = 200;

    SoakOptions soak;
    int units = kDefaultUnits;
    // The gateway's config, password file and logs; a fresh folder under /tmp when empty.
    std::string runDir;
    // One WebSocket viewer of the fleet feed during the metered session.
    bool fleetViewer = true;
};

struct ParsedGatewaySoakOptions {
    GatewaySoakOptions options;
    bool help = false;
    std::optional<std::string> error;
};

ParsedGatewaySoakOptions parseGatewaySoakOptions(const std::vector<std::string>& args);
std::string gatewaySoakHelpText();

} // namespace tarvo::soak
