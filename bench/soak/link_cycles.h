#pragma once
#include <memory>
#include <vector>

#include "soak/growth_rule.h"
#include "soak/process_usage.h"
#include "soak/soak_link.h"
#include "soak/soak_options.h"
#include "soak/step_failures.h"

namespace tarvo::soak {

struct CycleReport {
    long cycles = 0; // cycles run on each link
    StepFailures failures;
    ProcessUsage afterWarmUp;
    ProcessUsage atEnd;
    GrowthVerdict growth;
    double seconds = 0;
};

// options.cycles rounds of connect, login, logout and disconnect on every
// link in turn, sampled at the start, after the warm-up, every
// options.sampleEveryCycles and at the end (all while disconnected).
CycleReport runLinkCycles(std::vector<std::unique_ptr<SoakLink>>& links, const SoakOptions& options);

} // namespace tarvo::soak
