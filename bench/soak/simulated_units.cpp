/*
 * Runs one simulator process per unit and remembers the port each one got. The two vectors share
 * their index, which is the unit number the other methods take, so start has to succeed before a
 * unit can be killed or restarted.
 */
#include "soak/simulated_units.h"

#include <signal.h>

#include <cstdio>

namespace tarvo::soak {

namespace {

// Port 0 leaves the choice to the system; the port chosen is read back from the process.
constexpr int kAnyFreePort = 0;
constexpr int kNameDigits = 2;

// No transcript: a unit's meter records and logins would fill one for nothing.
std::unique_ptr<testing::SimProcess> startUnit(int port) {
    return std::make_unique<testing::SimProcess>(testing::SimProcess::AsGiven{},
                                                 std::vector<std::string>{"--port", std::to_string(port)});
}

} // namespace

bool SimulatedUnits::start(int count) {
    for (int i = 0; i < count; ++i) {
        processes_.push_back(startUnit(kAnyFreePort));
        if (processes_.back()->port() <= 0) return false;
        ports_.push_back(processes_.back()->port());
    }
    return true;
}

std::string SimulatedUnits::name(int unit) {
    char text[16];
    // Units count from 0 and names from 1: unit 0 is "U01", unit 9 "U10". Two digits are the
    // least, so unit 99 is "U100".
    std::snprintf(text, sizeof text, "U%0*d", kNameDigits, unit + 1);
    return text;
}

void SimulatedUnits::kill(int unit) { processes_[static_cast<size_t>(unit)]->stop(SIGKILL); }

bool SimulatedUnits::restart(int unit) {
    auto& process = processes_[static_cast<size_t>(unit)];
    // The old process must be gone first. The assignment below would end it only after the new one
    // had tried to take the same port.
    process->stop(SIGKILL);
    process = startUnit(port(unit));
    return process->port() == port(unit);
}

} // namespace tarvo::soak
