// tarvo-unit-sim: a simulated Tarvo on a loopback TCP port or a pseudo-terminal.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "sim/param_catalog.h"
#include "sim/sim_options.h"
#include "sim/sim_server.h"
#include "sim/state_file.h"
#include "sim/transcript.h"
#include "sim/unit_state.h"

namespace {

// Set in the signal handler, where little more than a lock-free atomic store is allowed, and
// passed to run() as the request to stop.
std::atomic<bool> gStop{false};

void onStopSignal(int) { gStop.store(true); }

void installSignals() {
    struct sigaction sa {};
    sa.sa_handler = onStopSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0; // no restart: poll wakes with EINTR
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    // Writing to a peer that has closed then returns an error instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
}

} // namespace

// Builds the state in layers: factory values, then the state file, then the command line, so the
// later source wins. Returns 0 after the help text, 2 for bad options or an unusable state or
// transcript file, and otherwise what run() returns.
int main(int argc, char** argv) {
    using namespace tarvo::sim;
    const ParsedOptions opts = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (opts.help) {
        std::fputs(helpText(), stdout);
        return 0;
    }
    if (!opts.error.empty()) {
        std::fprintf(stderr, "tarvo-unit-sim: %s\n", opts.error.c_str());
        return 2;
    }
    const SimConfig& config = opts.config;

    UnitState state = UnitState::factory(config.identity);
    if (!config.statePath.empty()) {
        std::string error;
        const StateLoad load = loadStateFile(config.statePath, state, &error);
        // Only Failed stops the start; any other result carries on with the state as it stands.
        if (load == StateLoad::Failed) {
            std::fprintf(stderr, "tarvo-unit-sim: cannot use state file %s: %s\n", config.statePath.c_str(),
                         error.c_str());
            return 2;
        }
    }
    // Identity comes from the command line; passwords too, unless the state file kept
    // changed ones and the command line names none.
    state.mutableIdentity().style = config.identity.style;
    state.mutableIdentity().versionBytes = config.identity.versionBytes;
    state.mutableIdentity().releasePatch = config.identity.releasePatch;
    if (state.accounts().empty() || opts.accountsGiven) {
        // Cleared first, so accounts from the file and from the command line are never mixed.
        state.accounts().clear();
        state.addAccount(config.password, config.level, config.flags);
        for (const ExtraAccount& a : config.extraAccounts) state.addAccount(a.password, a.level, a.flags);
    }
    state.card().present = config.cardPresent;
    // Done after the load, so whatever the card holds by then is dropped.
    if (config.emptyCard) {
        state.card().schedule.reset();
        state.card().system.reset();
        state.card().triggers.reset();
    }
    // Without a baud rate on the command line the table keeps the setting it already has.
    if (opts.baudGiven) state.mutableTable(kSystemTable)[kBaudParamIndex] = settingOfBaud(config.baud);

    Transcript transcript;
    if (!config.logPath.empty() && !transcript.open(config.logPath, config.logMeters)) {
        std::fprintf(stderr, "tarvo-unit-sim: cannot write the transcript %s\n", config.logPath.c_str());
        return 2;
    }
    transcript.event("start", config.identity.style);
    installSignals();

    // Stays empty when there is no state path. The lambda captures by reference, which holds
    // because config and state are declared before the server and so outlive it. A failed save is
    // reported but does not stop the unit.
    std::function<void()> save;
    if (!config.statePath.empty()) {
        save = [&]() {
            std::string error;
            if (!saveStateFile(config.statePath, state, &error))
                std::fprintf(stderr, "tarvo-unit-sim: cannot write state file %s: %s\n", config.statePath.c_str(),
                             error.c_str());
        };
    }
    SimServer server(config, state, transcript, save);
    return server.run(gStop);
}
