/*
 * Takes the units' links down and up in rounds and judges how the gateway's resource use grew
 * between the warm-up and the end. runGatewayCycles builds each round's list of units and hands it
 * to runRound, which reads the fleet once as a baseline, takes the listed units down, waits until
 * they are seen down, then brings them up and waits again. Counts and failures gather in one
 * report that both functions write to. A failed step is noted and the round goes on; only an
 * unreadable fleet at the start of a round or an ended gateway process stops the run early.
 */
#include "soak/gateway_cycles.h"

#include <chrono>
#include <cstdio>

#include "soak/fleet_wait.h"
#include "soak/report_lines.h"

namespace tarvo::soak {

namespace {

// A release is done on the unit's thread at once; a lost link is seen when
// the connection closes.
constexpr auto kDownWait = std::chrono::seconds(60);
// Reconnecting waits for the gateway's back-off (2 s after a loss, longer
// when the unit was not back yet) and a login.
constexpr auto kUpWait = std::chrono::seconds(180);

struct RoundUnit {
    int index = 0;
    std::string name;
    CycleKind kind = CycleKind::Release;
    UnitReading before;
};

std::string unitPath(const std::string& name, const char* action) { return "/api/v1/units/" + name + "/" + action; }

std::vector<std::string> namesOf(const std::vector<RoundUnit>& round) {
    std::vector<std::string> names;
    for (const RoundUnit& unit : round) names.push_back(unit.name);
    return names;
}

// Notes a failure of the step for each unit, and names them.
void noteEach(StepFailures& failures, const char* step, const std::vector<std::string>& units) {
    for (const std::string& unit : units) {
        failures.note(step, kStepNotDone);
        std::printf("cycles: %s failed: %s\n", unit.c_str(), step);
    }
}

// One round: every unit of it down, then up again. False when the gateway is gone.
bool runRound(std::vector<RoundUnit>& round, SimulatedUnits& units, GatewayProcess& gateway, GatewayHttp& http,
              GatewayCycleReport& report) {
    // The baseline has to be read before any unit is touched: a loss already counted in it would
    // never show as an increase in the waits below.
    FleetReadings before;
    std::string problem;
    if (!http.readFleet(before, problem)) {
        std::printf("cycles: %s\n", problem.c_str());
        report.failures.note("read fleet", kStepGatewayGone);
        return false;
    }
    for (RoundUnit& unit : round) {
        // A name the gateway did not list gets a default UnitReading as its baseline, so the round
        // still runs for it.
        unit.before = before[unit.name];
        if (unit.kind == CycleKind::Release) {
            if (http.post(unitPath(unit.name, "release"), R"({"minutes":1})").status != GatewayHttp::kOk)
                report.failures.note("release", kStepNotDone);
        } else {
            units.kill(unit.index);
        }
    }
    // A release is recognised by its state, a kill by its loss counter: with 3 losses before the
    // round, a reading of 4 counts as down whatever the state says at that moment.
    const std::vector<std::string> notDown = waitForUnits(
        http, namesOf(round),
        [&](const std::string& name, const UnitReading& now) {
            for (const RoundUnit& unit : round) {
                if (unit.name != name) continue;
                return unit.kind == CycleKind::Release ? now.state == kStateReleased : now.losses > unit.before.losses;
            }
            return false;
        },
        kDownWait);
    noteEach(report.failures, "seen down", notDown);
    // Units noted as not seen down are brought up as well, so no unit is left released or killed
    // because an earlier step failed.
    for (RoundUnit& unit : round) {
        if (unit.kind == CycleKind::Release) {
            if (http.post(unitPath(unit.name, "resume"), "{}").status != GatewayHttp::kOk)
                report.failures.note("resume", kStepNotDone);
        } else if (!units.restart(unit.index)) {
            report.failures.note("unit restart", kStepNotDone);
        }
    }
    // The connected state alone would also fit a unit whose link never went down. The login
    // counter must have risen too, for example from 7 to 8.
    const std::vector<std::string> notUp = waitForUnits(
        http, namesOf(round),
        [&](const std::string& name, const UnitReading& now) {
            for (const RoundUnit& unit : round)
                if (unit.name == name) return now.state == kStateConnected && now.connects > unit.before.connects;
            return false;
        },
        kUpWait);
    noteEach(report.failures, "reconnect", notUp);
    // Each unit of the round adds a cycle even when one of its steps was noted as failed. That
    // keeps the caller's loop moving towards its end; the failures are told apart in
    // report.failures.
    for (const RoundUnit& unit : round) {
        ++report.cycles;
        ++(unit.kind == CycleKind::Release ? report.releaseCycles : report.restartCycles);
    }
    if (!gateway.running()) {
        report.failures.note("gateway running", kStepGatewayGone);
        return false;
    }
    return true;
}

} // namespace

// Round 0 gives units 0, 1 and 2 Release, Restart, Release; round 1 gives them Restart, Release,
// Restart.
CycleKind cycleKindOf(int round, int unit) { return (round + unit) % 2 == 0 ? CycleKind::Release : CycleKind::Restart; }

GatewayCycleReport runGatewayCycles(SimulatedUnits& units, GatewayProcess& gateway, GatewayHttp& http,
                                    const SoakOptions& options) {
    GatewayCycleReport report;
    const auto started = std::chrono::steady_clock::now();
    // This first sample is the reference for growth until a warm-up sample replaces it, and stays
    // so when warmUpCycles is 0.
    report.afterWarmUp = printSample(kCyclesPhase, "cycle=0", gateway.pid());
    bool warmedUp = options.warmUpCycles == 0;
    // Moved past report.cycles after each round, so a round prints at most one sample: with 50
    // units and a step of 20, cycle 50 moves it from 20 to 60. The step must be above zero or that
    // loop would not end.
    long nextSample = options.sampleEveryCycles;
    for (int roundNumber = 0; report.cycles < options.cycles; ++roundNumber) {
        std::vector<RoundUnit> round;
        // The cap shortens the last round: 120 cycles on 50 units run as rounds of 50, 50 and 20.
        for (int i = 0; i < units.count() && report.cycles + static_cast<long>(round.size()) < options.cycles; ++i)
            round.push_back({i, SimulatedUnits::name(i), cycleKindOf(roundNumber, i), {}});
        if (!runRound(round, units, gateway, http, report)) break;
        const std::string label = "cycle=" + std::to_string(report.cycles);
        // Samples fall between rounds, so a warm-up of 60 cycles on 50 units is sampled at cycle
        // 100. The final round prints no ordinary sample because the end sample follows at once.
        if (!warmedUp && report.cycles >= options.warmUpCycles) {
            warmedUp = true;
            report.afterWarmUp = printSample(kCyclesPhase, label + " (after warm-up)", gateway.pid());
        } else if (report.cycles >= nextSample && report.cycles < options.cycles) {
            printSample(kCyclesPhase, label, gateway.pid());
        }
        while (nextSample <= report.cycles) nextSample += options.sampleEveryCycles;
    }
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    report.atEnd = printSample(kCyclesPhase, "end cycle=" + std::to_string(report.cycles), gateway.pid());
    report.growth = judgeGrowth(report.afterWarmUp, report.atEnd);
    return report;
}

} // namespace tarvo::soak
