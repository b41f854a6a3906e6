// bench-deps: tarvo_sim_process
//
// One call of the built tarvo-ctl against the simulated unit: connect,
// login, "preset select", logout, disconnect, as a cron job runs it.
//   call_ms   the whole call, process start to exit
//   lines     the command lines the unit received (the blank lines that
//             follow a command go out in the same write and are not counted)
//   floor_ms  what the protocol itself needs: lines x the 10 ms pacing
//   ratio     call_ms / floor_ms
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "support/sim_process.h"

namespace {

size_t commandLines(const tarvo::testing::SimProcess& unit) {
    size_t n = 0;
    for (const std::string& line : unit.receivedLines()) n += line.empty() ? 0 : 1;
    return n;
}

// The least pause the link keeps between two lines it sends.
constexpr double kPacingMs = 10.0;
constexpr const char* kPassword = "tarvo";

// Runs tarvo-ctl with the password on standard input; its exit status.
int runCtl(const std::string& target, const std::string& preset) {
    int input[2];
    if (::pipe(input) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(input[0], STDIN_FILENO);
        ::close(input[0]);
        ::close(input[1]);
        std::freopen("/dev/null", "w", stdout);
        ::execl(TARVO_CTL_PATH, "tarvo-ctl", "--target", target.c_str(), "--password-stdin", "preset", "select",
                preset.c_str(), "--confirm", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(input[0]);
    const std::string line = std::string(kPassword) + "\n";
    [[maybe_unused]] const ssize_t written = ::write(input[1], line.data(), line.size());
    ::close(input[1]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_CtlPresetSelect(benchmark::State& state) {
    tarvo::testing::SimProcess unit({"--log-no-meters"});
    if (!unit.started()) {
        state.SkipWithError("the simulated unit did not start");
        return;
    }
    double callMs = 0;
    size_t lines = 0;
    int calls = 0;
    bool even = false;
    for (auto _ : state) {
        const size_t before = commandLines(unit);
        const auto start = std::chrono::steady_clock::now();
        // Two presets in turn, so that each call changes the preset on air.
        if (runCtl(unit.target(), even ? "Jazz" : "Rock") != 0) {
            state.SkipWithError("tarvo-ctl failed");
            return;
        }
        callMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        lines += commandLines(unit) - before;
        ++calls;
        even = !even;
    }
    const double perCall = callMs / calls;
    const double linesPerCall = static_cast<double>(lines) / calls;
    state.counters["call_ms"] = perCall;
    state.counters["lines"] = linesPerCall;
    state.counters["floor_ms"] = linesPerCall * kPacingMs;
    state.counters["ratio"] = perCall / (linesPerCall * kPacingMs);
}
BENCHMARK(BM_CtlPresetSelect)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
