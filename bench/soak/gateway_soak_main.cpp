// The gateway's soak: simulated units (meters on) watched by the real
// tarvo-gateway on loopback; their links taken down and up again through the
// gateway many times, then one long metered session with a client reading
// the API and the metrics every second, the gateway's threads, descriptors
// and resident memory watched throughout.
#include <stdlib.h>

#include <QCoreApplication>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "soak/fleet_viewer.h"
#include "soak/fleet_wait.h"
#include "soak/gateway_cycles.h"
#include "soak/gateway_http.h"
#include "soak/gateway_metered.h"
#include "soak/gateway_process.h"
#include "soak/gateway_soak_options.h"
#include "soak/growth_rule.h"
#include "soak/report_lines.h"
#include "soak/simulated_units.h"

namespace {

using namespace tarvo::soak;

// The three statuses the help text promises; kExitUsage also stands for a run folder, a unit or a
// gateway that could not be set up.
constexpr int kExitHeld = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr const char* kUnitPassword = "tarvo"; // the simulated unit's own
constexpr auto kFirstLoginWait = std::chrono::seconds(180);
constexpr auto kSettleWait = std::chrono::seconds(10);

// Returns an empty string on failure. mkdtemp writes the chosen name over the X's in place, so the
// pattern has to be a writable array.
std::string makeRunDir(const std::string& given) {
    if (given.empty()) {
        char pattern[] = "/tmp/tarvo-gateway-soak-XXXXXX";
        return ::mkdtemp(pattern) ? std::string(pattern) : std::string();
    }
    std::error_code failed;
    std::filesystem::create_directories(given, failed);
    // An existing folder is no error. The path is made absolute because the config names the
    // password file by it, and that should not depend on the working folder.
    return failed ? std::string() : std::filesystem::absolute(given).string();
}

// Returns the exit status so that main can report a problem and leave in one statement.
int usage(const std::string& problem) {
    std::fprintf(stderr, "gateway_soak_bench: %s\n", problem.c_str());
    return kExitUsage;
}

// A sample of a process that has ended reads as -1 and would show no growth.
bool readable(const ProcessUsage& usage) { return usage.threads > 0 && usage.descriptors >= 0 && usage.residentKb > 0; }

} // namespace

// Sets up in the order the parts depend on each other: the units first, since the config needs
// their ports, then the gateway, then the client on the gateway's port. On an early return the
// objects go in reverse order, so the gateway is stopped before its units.
int main(int argc, char** argv) {
    const ParsedGatewaySoakOptions parsed = parseGatewaySoakOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.error) return usage(*parsed.error + "\n" + gatewaySoakHelpText());
    if (parsed.help) {
        std::fputs(gatewaySoakHelpText().c_str(), stdout);
        return kExitHeld;
    }
    const GatewaySoakOptions& options = parsed.options;
    // Has to exist before the HTTP client, whose requests run on Qt's event loop.
    QCoreApplication app(argc, argv);

    const std::string runDir = makeRunDir(options.runDir);
    if (runDir.empty()) return usage("cannot make the run folder");
    SimulatedUnits units;
    if (!units.start(options.units)) return usage("a simulated unit did not start");
    std::vector<GatewayProcess::Unit> configured;
    std::vector<std::string> names;
    for (int i = 0; i < units.count(); ++i) {
        configured.push_back({SimulatedUnits::name(i), units.port(i)});
        names.push_back(SimulatedUnits::name(i));
    }
    GatewayProcess gateway;
    if (!gateway.start(runDir, configured, kUnitPassword)) return usage(gateway.problem());
    std::printf("gateway pid %d on http://127.0.0.1:%d/ watching %d units (files in %s)\n", gateway.pid(),
                gateway.port(), units.count(), runDir.c_str());
    std::printf("rule: %s\n", growthRuleText().c_str());
    // Output sent to a file or pipe is held in a buffer, and without the flush the pid and address
    // might not show until much later in the run.
    std::fflush(stdout);

    GatewayHttp http(gateway.port());
    const std::vector<std::string> neverUp = waitForUnits(
        http, names, [](const std::string&, const UnitReading& unit) { return unit.state == kStateConnected; },
        kFirstLoginWait);
    const bool loggedIn =
        printCheck("every unit logged in", neverUp.empty(),
                   std::to_string(names.size() - neverUp.size()) + " of " + std::to_string(names.size()));
    // Gathers the result of each check. The later &= always evaluates its right side, so every
    // check still prints its line after one has failed.
    bool held = loggedIn;
    // Taken before any cycle and before the viewer connects, so it can serve as the mark for the
    // descriptors at the end. It is taken even when a login failed; then both phases are skipped,
    // but the closing checks still run.
    const ProcessUsage first = printSample("soak", "start", gateway.pid());

    if (loggedIn && options.soak.cycles > 0) {
        const GatewayCycleReport cycles = runGatewayCycles(units, gateway, http, options.soak);
        std::printf("cycles: %ld over %d unit(s) (%ld by release and resume, %ld by a restarted unit) in %.1f s\n",
                    cycles.cycles, units.count(), cycles.releaseCycles, cycles.restartCycles, cycles.seconds);
        held &= printCheck("cycle failures", cycles.failures.total() == 0, cycles.failures.describe());
        // A run cut short fails here as well: 350 cycles when 1000 were asked for.
        held &= printCheck("cycles run", cycles.cycles == options.soak.cycles, std::to_string(cycles.cycles));
        held &= printCheck("cycles growth", readable(cycles.atEnd) && !cycles.growth.grew, cycles.growth.text);
    }
    if (loggedIn && options.soak.meteredSeconds > 0) {
        std::unique_ptr<FleetViewer> viewer;
        if (options.fleetViewer) viewer = std::make_unique<FleetViewer>(gateway.port());
        // The viewer stays owned here; without one, get() passes null and the session runs without
        // its checks.
        const GatewayMeteredReport metered = runGatewayMetered(gateway, http, viewer.get(), options.soak);
        std::printf("metered: %d s, %ld polls, %ld fleet feed updates\n", metered.seconds, metered.polls,
                    metered.viewerUpdates);
        held &= printCheck("metered failures", metered.failures.total() == 0, metered.failures.describe());
        held &= printCheck("every unit up all along", metered.lostUnits == 0,
                           std::to_string(metered.lostUnits) + " unit(s) lost");
        held &= printCheck("meters arriving all along", metered.staleUnits == 0,
                           std::to_string(metered.staleUnits) + " unit(s) without a report for " +
                               std::to_string(static_cast<int>(kStaleReportSeconds)) + " s");
        held &= printCheck("metered growth in session", readable(metered.atEnd) && !metered.growth.grew,
                           metered.growth.text);
        // Closed only after the session has checked that it stayed open, and before the wait
        // below, which needs its socket gone from the gateway.
        if (viewer) viewer->close();
    }
    // The gateway lets go of the viewer's socket a moment after it closed.
    const double settled = waitForDescriptorsAtMost(gateway.pid(), first.descriptors, kSettleWait);
    // The time is only printed. Whether the counts really came back is judged by the check on the
    // last sample.
    std::printf("settled: %.1f s for the gateway's descriptors to come back to %d\n", settled, first.descriptors);
    const ProcessUsage last = printSample("soak", "end", gateway.pid());
    // Spans the whole run, unlike the verdicts of the two phases, which start from their own
    // warm-up samples.
    const GrowthVerdict whole = judgeHeldCounts(first, last);
    held &= printCheck("threads and fds start to end", readable(last) && !whole.grew, whole.text);
    // Comes after the last sample because stopping clears the pid that the sample needs.
    const int stopped = gateway.stop();
    // Only exit status 0 passes. A gateway that SIGTERM ends without its own handling gives 143,
    // and one that had to be killed after 15 s gives -1.
    held &= printCheck("gateway stopped cleanly", stopped == 0, "exit status " + std::to_string(stopped));
    std::printf("verdict: %s\n", held ? "no growth beyond noise, every cycle came back, no link lost" : "FAILED");
    return held ? kExitHeld : kExitFailed;
}
