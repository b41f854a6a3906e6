/*
 * Holds the units in one long session and checks once a second that none lost its link or stopped
 * reporting. runGatewayMetered reads the fleet at the start and gives that reading, with each
 * later one, to UnitTrouble, which counts and notes the units that differ. Both write to the same
 * report. Failed reads are noted and the session goes on, while an ended gateway process cuts it
 * short; the end sample and the growth verdict follow in both cases.
 */
#include "soak/gateway_metered.h"

#include <chrono>
#include <cstdio>
#include <set>

#include "soak/fleet_viewer.h"
#include "soak/fleet_wait.h"
#include "soak/report_lines.h"

namespace tarvo::soak {

namespace {

constexpr auto kPollEvery = std::chrono::seconds(1);

// What went wrong with the units this second, each unit noted once a session.
class UnitTrouble {
public:
    explicit UnitTrouble(GatewayMeteredReport& report) : report_(report) {}

    // Goes through the units of the first reading, so one that has vanished since counts as both
    // lost and stale, and one that turned up later is not looked at. The caller sets
    // report_.seconds before the call because the printed line uses it.
    void check(const FleetReadings& start, const FleetReadings& now) {
        for (const auto& [name, first] : start) {
            const auto found = now.find(name);
            const UnitReading* unit = found == now.end() ? nullptr : &found->second;
            // Comparing the counters for equality catches a link that dropped and came back
            // between two polls: 4 logins at the start and 5 now is trouble even though the state
            // reads connected.
            const bool up = unit && unit->state == kStateConnected && unit->losses == first.losses &&
                            unit->connects == first.connects;
            // The insert succeeds only the first time, so a unit that stays down for 100 seconds
            // counts once. Units that are up never reach the insert.
            if (!up && lost_.insert(name).second) {
                ++report_.lostUnits;
                std::printf("metered: %s not in its session at second %d (%s)\n", name.c_str(), report_.seconds,
                            unit ? unit->state.c_str() : "missing");
                report_.failures.note("session", kStepNotDone);
            }
            // An age of exactly 5.0 s still passes; a negative age or a unit without meters does
            // not.
            const bool fresh =
                unit && unit->hasMeters && unit->sinceReport >= 0 && unit->sinceReport <= kStaleReportSeconds;
            if (!fresh && stale_.insert(name).second) {
                ++report_.staleUnits;
                report_.failures.note("meters", kStepNotDone);
            }
        }
    }

private:
    GatewayMeteredReport& report_;
    std::set<std::string> lost_;
    std::set<std::string> stale_;
};

} // namespace

GatewayMeteredReport runGatewayMetered(GatewayProcess& gateway, GatewayHttp& http, FleetViewer* viewer,
                                       const SoakOptions& options) {
    GatewayMeteredReport report;
    FleetReadings start;
    std::string problem;
    if (!http.readFleet(start, problem)) {
        std::printf("metered: %s\n", problem.c_str());
        report.failures.note("read fleet", kStepGatewayGone);
        return report;
    }
    if (viewer && !viewer->open()) report.failures.note("fleet viewer", kStepNotDone);
    UnitTrouble trouble(report);
    report.afterWarmUp = printSample(kMeteredPhase, "second=0", gateway.pid());
    auto nextPoll = std::chrono::steady_clock::now();
    for (int second = 1; second <= options.meteredSeconds; ++second) {
        // Each deadline follows from the one before, not from the end of the poll, so a poll of
        // 0.3 s shortens the next wait to 0.7 s and the session does not drift.
        nextPoll += kPollEvery;
        turnLoopUntil(nextPoll);
        report.seconds = second;
        // Made anew each second, so a unit the gateway no longer lists cannot linger from an
        // earlier reading.
        FleetReadings now;
        if (http.readFleet(now, problem)) {
            ++report.polls;
            trouble.check(start, now);
        } else {
            report.failures.note("read fleet", kStepNotDone);
        }
        if (!gateway.running()) {
            report.failures.note("gateway running", kStepGatewayGone);
            break;
        }
        // The last second is left to the end sample. A warm-up as long as the session therefore
        // keeps the sample of second 0 as the reference.
        if (second == options.meteredSeconds) break;
        const std::string label = "second=" + std::to_string(second);
        if (second == options.warmUpSeconds)
            report.afterWarmUp = printSample(kMeteredPhase, label + " (after warm-up)", gateway.pid());
        else if (second % options.sampleEverySeconds == 0)
            printSample(kMeteredPhase, label + " polls=" + std::to_string(report.polls), gateway.pid());
    }
    // The viewer must still be open here, so the caller may close it only after this function
    // returns.
    if (viewer) {
        report.viewerUpdates = viewer->updates();
        if (viewer->closes() > 0 || !viewer->isOpen()) report.failures.note("fleet viewer open", kStepNotDone);
        if (viewer->updates() == 0) report.failures.note("fleet viewer updates", kStepNotDone);
    }
    report.atEnd = printSample(
        kMeteredPhase, "end second=" + std::to_string(report.seconds) + " polls=" + std::to_string(report.polls),
        gateway.pid());
    report.growth = judgeGrowth(report.afterWarmUp, report.atEnd);
    return report;
}

} // namespace tarvo::soak
