// The soak of the desktop session: the program's shell offscreen against a
// simulated unit of its own (or the first --target), sessions opened and
// closed the way the program does it, then one long metered session in the
// main loop, with the process's threads, descriptors and resident memory
// watched throughout. Takes the options of soak_bench but --pty.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "link/result_codes.h"
#include "soak/desktop_session.h"
#include "soak/growth_rule.h"
#include "soak/report_lines.h"
#include "soak/soak_options.h"
#include "soak/step_failures.h"
#include "support/qt_app.h"
#include "support/sim_process.h"

namespace {

using namespace tarvo::soak;

constexpr int kExitHeld = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
// How long each cycle's session stays up in the main loop: long enough for
// the login's reports to arrive and the meters to be painted.
constexpr int kCycleSessionMs = 300;
constexpr int kMeteredStepMs = 1000;

// One session from connect to the menu's Disconnect, up for holdMs.
void runSession(DesktopSession& desktop, const SoakOptions& options, const std::string& target, int holdMs,
                StepFailures& failures) {
    // The close also runs after a failed open, so that a link left connected by a login that
    // failed does not carry over into the next cycle.
    if (desktop.open(target, options.password, failures)) desktop.runFor(holdMs);
    desktop.close(failures);
}

// Growth is judged from the sample after warm-up to the one at the end, so what the first sessions
// load once is not taken for a leak.
bool runCycles(DesktopSession& desktop, const SoakOptions& options, const std::string& target) {
    StepFailures failures;
    const auto started = std::chrono::steady_clock::now();
    // The start sample stands in as the baseline when no cycle matches warmUpCycles, for instance
    // when it is 0.
    ProcessUsage afterWarmUp = printSample("desktop-cycles", "start");
    for (int cycle = 1; cycle <= options.cycles; ++cycle) {
        runSession(desktop, options, target, kCycleSessionMs, failures);
        const std::string label = "cycle=" + std::to_string(cycle);
        // With 100 cycles, a warm-up of 10 and a sample every 20, this prints after cycles 10, 20,
        // 40, 60 and 80; cycle 100 is left to the end sample. The remainder needs
        // sampleEveryCycles above zero.
        if (cycle == options.warmUpCycles)
            afterWarmUp = printSample("desktop-cycles", label + " (after warm-up)");
        else if (cycle % options.sampleEveryCycles == 0 && cycle != options.cycles)
            printSample("desktop-cycles", label);
    }
    const ProcessUsage atEnd = printSample("desktop-cycles", "end cycle=" + std::to_string(options.cycles));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The average covers connect, hold and disconnect: 100 cycles in 45.0 s give 450.0 ms a cycle,
    // 300 of them in the session. The division relies on main calling this only for a positive
    // cycle count.
    std::printf("desktop cycles: %d in %.1f s (%.1f ms a cycle, %d ms of it in the session)\n", options.cycles, seconds,
                1000.0 * seconds / options.cycles, kCycleSessionMs);
    const GrowthVerdict growth = judgeGrowth(afterWarmUp, atEnd);
    bool held = printCheck("desktop cycle failures", failures.total() == 0, failures.describe());
    // printCheck stands left of && so that its line is printed even when the check before it has
    // failed.
    return printCheck("desktop cycles growth", !growth.grew, growth.text) && held;
}

// Judges two spans: from warm-up to the end of the open session, for growth while metering, and
// from before connect to after disconnect, for what a closed session leaves behind.
bool runMetered(DesktopSession& desktop, const SoakOptions& options, const std::string& target) {
    StepFailures failures;
    const ProcessUsage before = printSample("desktop-metered", "before connect");
    // If the open fails, both stay at the first sample and the in-session check compares it with
    // itself; the run then fails through the step that open() noted.
    ProcessUsage afterWarmUp = before;
    ProcessUsage atEnd = before;
    if (desktop.open(target, options.password, failures)) {
        afterWarmUp = printSample("desktop-metered", "second=0");
        bool lostNoted = false;
        for (int second = 1; second <= options.meteredSeconds; ++second) {
            desktop.runFor(kMeteredStepMs);
            // A lost session is noted once, although the loop goes on for its full time: a loss at
            // second 5 of 60 gives one failure, not 56.
            if (!desktop.sessionUp() && !lostNoted) {
                failures.note("session", tarvo::result::LinkLost);
                lostNoted = true;
            }
            const std::string label = "second=" + std::to_string(second);
            // The last second belongs to the end sample below. Leaving before the warm-up test
            // also means that a warm-up as long as the session keeps the second=0 sample as its
            // baseline.
            if (second == options.meteredSeconds) break;
            if (second == options.warmUpSeconds)
                afterWarmUp = printSample("desktop-metered", label + " (after warm-up)");
            else if (second % options.sampleEverySeconds == 0)
                printSample("desktop-metered", label);
        }
        atEnd = printSample("desktop-metered", "end second=" + std::to_string(options.meteredSeconds));
    }
    desktop.close(failures);
    const ProcessUsage after = printSample("desktop-metered", "after disconnect");
    const GrowthVerdict inSession = judgeGrowth(afterWarmUp, atEnd);
    const GrowthVerdict closed = judgeGrowth(before, after);
    bool held = printCheck("desktop metered failures", failures.total() == 0, failures.describe());
    held &= printCheck("desktop metered growth in session", !inSession.grew, inSession.text);
    return printCheck("desktop metered growth after disconnect", !closed.grew, closed.text) && held;
}

} // namespace

int main(int argc, char** argv) {
    const ParsedSoakOptions parsed = parseSoakOptions(std::vector<std::string>(argv + 1, argv + argc));
    // An option error comes before everything else, while --help wins over --pty, so asking for
    // both prints the help and exits with 0.
    if (parsed.error || (!parsed.help && parsed.options.pty)) {
        std::fprintf(stderr, "desktop_soak_bench: %s\n%s", parsed.error ? parsed.error->c_str() : "--pty is not taken",
                     soakHelpText());
        return kExitUsage;
    }
    if (parsed.help) {
        std::fputs(soakHelpText(), stdout);
        return kExitHeld;
    }
    const SoakOptions& options = parsed.options;
    tarvo::testing::qtApp();

    // Declared outside the block so that the unit runs until main returns, and before the desktop
    // so that it is destroyed after it.
    std::unique_ptr<tarvo::testing::SimProcess> simulated;
    std::string target = options.targets.empty() ? std::string() : options.targets.front();
    if (target.empty()) {
        simulated = std::make_unique<tarvo::testing::SimProcess>(std::vector<std::string>{"--log-no-meters"});
        if (!simulated->started()) {
            std::fprintf(stderr, "desktop_soak_bench: the simulated unit did not start\n");
            // Failures to set up share the usage code, which leaves 1 for a soak that ran and did
            // not hold.
            return kExitUsage;
        }
        target = simulated->target();
    }
    DesktopSession desktop;
    if (!desktop.start()) {
        std::fprintf(stderr, "desktop_soak_bench: the program's windows could not be made\n");
        return kExitUsage;
    }
    std::printf("unit %s\nrule: %s\n", target.c_str(), growthRuleText().c_str());
    // Taken once the shell and the simulated unit are up, so their start-up is not part of the
    // comparison with the last sample.
    const ProcessUsage first = printSample("desktop", "start");
    bool held = true;
    // &= evaluates its right side even when held is already false, so a failure in the cycles does
    // not skip the metered session.
    if (options.cycles > 0) held &= runCycles(desktop, options, target);
    if (options.meteredSeconds > 0) held &= runMetered(desktop, options, target);
    const ProcessUsage last = printSample("desktop", "end");
    held &= printCheck("desktop messages", desktop.messages() == 0, std::to_string(desktop.messages()));
    const GrowthVerdict whole = judgeHeldCounts(first, last);
    held &= printCheck("threads and fds start to end", !whole.grew, whole.text);
    std::printf("verdict: %s\n", held ? "no growth beyond noise, every step succeeded" : "FAILED");
    return held ? kExitHeld : kExitFailed;
}
