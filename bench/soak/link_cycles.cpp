/*
 * Takes each link through whole sessions, one link after the other, and judges whether the process
 * grew over the rounds. A failed step is tallied in the report and the rounds go on, so one run
 * shows how often each step failed. Samples are taken between rounds, when no link is in a
 * session, which keeps them comparable.
 */
#include "soak/link_cycles.h"

#include <chrono>

#include "link/result_codes.h"
#include "soak/report_lines.h"

namespace tarvo::soak {

namespace {

// One connect-login-logout-disconnect; every step that does not give 0 is
// noted. A link that connected is always disconnected again.
void runCycle(SoakLink& unit, const std::string& password, StepFailures& failures) {
    Link& link = unit.link();
    const int32_t connected = link.connect(unit.connectTarget());
    if (connected != result::Ok) {
        failures.note("connect", connected);
        // Nothing was opened, so there is nothing to log out of or disconnect.
        return;
    }
    const int32_t loggedIn = link.login(password);
    if (loggedIn != result::Ok) {
        failures.note("login", loggedIn);
    } else if (const int32_t loggedOut = link.logout(); loggedOut != result::Ok) {
        failures.note("logout", loggedOut);
    }
    // Reached after a failed login or logout too; otherwise the link would still be connected when
    // the next round connects it.
    if (const int32_t closed = link.disconnect(); closed != result::Ok) failures.note("disconnect", closed);
}

} // namespace

CycleReport runLinkCycles(std::vector<std::unique_ptr<SoakLink>>& links, const SoakOptions& options) {
    CycleReport report;
    const auto started = std::chrono::steady_clock::now();
    // Serves as the base of the judgement when the rounds end before the warm-up count is reached.
    report.afterWarmUp = printSample(kCyclesPhase, "start");
    for (int cycle = 1; cycle <= options.cycles; ++cycle) {
        for (auto& unit : links) runCycle(*unit, options.password, report.failures);
        report.cycles = cycle;
        const std::string label = "cycle=" + std::to_string(cycle);
        // With 100 cycles, a warm-up of 10 and a sample every 50, samples follow cycles 10 and 50,
        // and the one for cycle 100 is the end sample. The interval is a divisor and must not be
        // 0.
        if (cycle == options.warmUpCycles)
            report.afterWarmUp = printSample(kCyclesPhase, label + " (after warm-up)");
        else if (cycle % options.sampleEveryCycles == 0 && cycle != options.cycles)
            printSample(kCyclesPhase, label);
    }
    report.atEnd = printSample(kCyclesPhase, "end cycle=" + std::to_string(report.cycles));
    report.growth = judgeGrowth(report.afterWarmUp, report.atEnd);
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return report;
}

} // namespace tarvo::soak
