#pragma once
#include "soak/gateway_http.h"
#include "soak/gateway_process.h"
#include "soak/growth_rule.h"
#include "soak/process_usage.h"
#include "soak/simulated_units.h"
#include "soak/soak_options.h"
#include "soak/step_failures.h"

namespace tarvo::soak {

// How a cycle takes a unit's link down and up again through the gateway.
enum class CycleKind {
    // POST release: the gateway logs out and disconnects; POST resume: it
    // connects and logs in again.
    Release,
    // The unit's process is killed: the gateway sees the link lost, tries
    // again with its back-off and logs in once the unit is back on its port.
    Restart,
};

// Unit `unit` in round `round`: the kinds alternate from unit to unit and
// from round to round, so every round and every unit has both.
CycleKind cycleKindOf(int round, int unit);

struct GatewayCycleReport {
    long cycles = 0;        // cycles run, over all units
    long releaseCycles = 0; // of them by release and resume
    long restartCycles = 0; // of them by a restarted unit
    StepFailures failures;
    ProcessUsage afterWarmUp;
    ProcessUsage atEnd;
    GrowthVerdict growth;
    double seconds = 0;
};

// options.cycles cycles in rounds of one cycle on each unit at once (the
// last round on as many units as are left); a cycle counts when the gateway
// reports the unit connected again with one login more than before. The
// gateway is sampled after the warm-up, every options.sampleEveryCycles and
// at the end, each time with every unit connected.
GatewayCycleReport runGatewayCycles(SimulatedUnits& units, GatewayProcess& gateway, GatewayHttp& http,
                                    const SoakOptions& options);

} // namespace tarvo::soak
