#pragma once
#include "soak/gateway_http.h"
#include "soak/gateway_process.h"
#include "soak/growth_rule.h"
#include "soak/process_usage.h"
#include "soak/soak_options.h"
#include "soak/step_failures.h"

namespace tarvo::soak {

class FleetViewer;

struct GatewayMeteredReport {
    int seconds = 0;
    long polls = 0;      // seconds in which both the unit list and the metrics answered
    long lostUnits = 0;  // units that were not connected, or lost their link, at some second
    long staleUnits = 0; // units whose last report was older than the limit at some second
    long viewerUpdates = 0;
    StepFailures failures;
    ProcessUsage afterWarmUp;
    ProcessUsage atEnd;
    GrowthVerdict growth;
};

// The gateway's reports at most this old count as meters arriving (the
// units send about 30 a second).
inline constexpr double kStaleReportSeconds = 5.0;

// options.meteredSeconds with every unit connected and metering: each
// second GET /api/v1/units and GET /metrics, every unit checked to be
// connected with no more losses or logins than at the start and a recent
// report; viewer (when given) watches the fleet feed all along. The gateway
// is sampled at the start, after the warm-up, every
// options.sampleEverySeconds and at the end.
GatewayMeteredReport runGatewayMetered(GatewayProcess& gateway, GatewayHttp& http, FleetViewer* viewer,
                                       const SoakOptions& options);

} // namespace tarvo::soak
