#pragma once
// The command line of tarvo-unit-sim.
#include <string>
#include <vector>

#include "sim/sim_config.h"

namespace tarvo::sim {

struct ParsedOptions {
    SimConfig config;
    bool help = false;
    bool baudGiven = false;
    bool accountsGiven = false; // --password, --password-file, --level, --flags or --account
    std::string error;          // non-empty: the arguments were refused
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
const char* helpText();

} // namespace tarvo::sim
