#pragma once
#include <memory>
#include <vector>

#include "soak/growth_rule.h"
#include "soak/process_usage.h"
#include "soak/soak_link.h"
#include "soak/soak_options.h"
#include "soak/step_failures.h"

namespace tarvo::soak {

struct MeteredReport {
    int seconds = 0;
    StepFailures failures; // the steps, and "session" for a link lost during it
    long meterReports = 0; // meter events posted by all links during the session
    ProcessUsage afterWarmUp;
    ProcessUsage atEnd; // the last sample in the session, before the logout
    ProcessUsage beforeSession;
    ProcessUsage afterSession;   // disconnected again
    GrowthVerdict growth;        // in the session: after the warm-up against its end
    GrowthVerdict sessionClosed; // disconnected: before against after
};

// Every link connected and logged in at once for options.meteredSeconds
// while the unit sends its meters, read once a second as the panel reads
// them; then logged out and disconnected.
MeteredReport runMeteredSession(std::vector<std::unique_ptr<SoakLink>>& links, const SoakOptions& options);

} // namespace tarvo::soak
