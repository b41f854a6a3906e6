// The soak: many sessions and one long metered session of real links against
// units (a simulated one of its own unless --target names others), with the
// process's threads, descriptors and resident memory watched throughout.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "link/result_codes.h"
#include "soak/growth_rule.h"
#include "soak/link_cycles.h"
#include "soak/metered_session.h"
#include "soak/report_lines.h"
#include "soak/soak_link.h"
#include "soak/soak_options.h"
#include "support/sim_process.h"

namespace {

using namespace tarvo::soak;

// 0 also answers a help request, 1 means a check failed, and 2 covers a wrong command line as well
// as a unit or link thread that did not start.
constexpr int kExitHeld = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

} // namespace

int main(int argc, char** argv) {
    const ParsedSoakOptions parsed = parseSoakOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.error) {
        std::fprintf(stderr, "soak_bench: %s\n%s", parsed.error->c_str(), soakHelpText());
        return kExitUsage;
    }
    if (parsed.help) {
        std::fputs(soakHelpText(), stdout);
        return kExitHeld;
    }
    const SoakOptions& options = parsed.options;

    // A simulated unit of its own when no target is given; its meter records
    // stay out of its transcript, which would grow for nothing.
    std::unique_ptr<tarvo::testing::SimProcess> simulated;
    // The simulated unit is declared before the links, so on return the links are destroyed first
    // and their unit is still there while they shut down.
    std::vector<std::string> units = options.targets;
    if (units.empty()) {
        const std::vector<std::string> simArgs = {"--log-no-meters"};
        simulated = options.pty
                        ? std::make_unique<tarvo::testing::SimProcess>(tarvo::testing::SimProcess::OnPty{}, simArgs)
                        : std::make_unique<tarvo::testing::SimProcess>(simArgs);
        if (!simulated->started()) {
            std::fprintf(stderr, "soak_bench: the simulated unit did not start\n");
            return kExitUsage;
        }
        // The form of this text picks the transport: SoakLink takes the pty's path as a serial
        // device.
        units.push_back(options.pty ? simulated->ptyPath() : simulated->target());
    }

    std::vector<std::unique_ptr<SoakLink>> links;
    for (const std::string& unit : units) {
        links.push_back(std::make_unique<SoakLink>(unit));
        // Without this thread the link cannot be soaked, so the run ends here and not with failed
        // steps in the report.
        if (const int32_t started = links.back()->start(); started != tarvo::result::Ok) {
            std::fprintf(stderr, "soak_bench: the link thread for %s did not start (%d)\n", unit.c_str(), started);
            return kExitUsage;
        }
        std::printf("unit %s (connect target %s)\n", unit.c_str(), links.back()->connectTarget().c_str());
    }
    std::printf("rule: %s\n", growthRuleText().c_str());
    // Taken with the link threads already running. They are still running at the end sample, so
    // they do not count as growth.
    const ProcessUsage first = printSample("soak", "start");

    bool held = true;
    // A count of 0 leaves the phase out with its checks. It also keeps the division by the number
    // of cycles below from meeting a zero.
    if (options.cycles > 0) {
        const CycleReport cycles = runLinkCycles(links, options);
        // The time per cycle is shared over the links, which take turns: 1000 cycles on each of 2
        // units in 50 s make 25.0 ms.
        std::printf("cycles: %ld on each of %zu unit(s) in %.1f s (%.1f ms a cycle)\n", cycles.cycles, links.size(),
                    cycles.seconds, 1000.0 * cycles.seconds / static_cast<double>(cycles.cycles * links.size()));
        // The checks are joined with &=, which does not short-circuit, so after a failure the
        // later checks are still made and printed.
        held &= printCheck("cycle failures", cycles.failures.total() == 0, cycles.failures.describe());
        held &= printCheck("cycles growth", !cycles.growth.grew, cycles.growth.text);
    }
    if (options.meteredSeconds > 0) {
        const MeteredReport metered = runMeteredSession(links, options);
        // Events of all links are divided by seconds and by links: 36000 reports in 600 s from 2
        // units are 30.0 a second each.
        const double rate =
            metered.seconds > 0 ? static_cast<double>(metered.meterReports) / metered.seconds / links.size() : 0.0;
        std::printf("metered: %d s, %ld meter reports (%.1f a second per unit)\n", metered.seconds,
                    metered.meterReports, rate);
        held &= printCheck("metered failures", metered.failures.total() == 0, metered.failures.describe());
        // A session without a single report fails even if no step did, since steady figures would
        // then say nothing about handling meters.
        held &= printCheck("metered reports", metered.meterReports > 0, std::to_string(metered.meterReports));
        held &= printCheck("metered growth in session", !metered.growth.grew, metered.growth.text);
        held &= printCheck("metered growth after disconnect", !metered.sessionClosed.grew, metered.sessionClosed.text);
    }
    // Sampled before the links are destroyed, in the same state as the first sample: threads
    // running, sessions closed.
    const ProcessUsage last = printSample("soak", "end");
    // This pair spans both phases and has no warm-up in between, so memory is left out.
    const GrowthVerdict whole = judgeHeldCounts(first, last);
    held &= printCheck("threads and fds start to end", !whole.grew, whole.text);
    std::printf("verdict: %s\n", held ? "no growth beyond noise, every step succeeded" : "FAILED");
    return held ? kExitHeld : kExitFailed;
}
