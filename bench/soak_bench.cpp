// bench-deps: tarvo_link tarvo_platform tarvo_sim_process
// Soak: many connect, login, logout, disconnect cycles against the simulated
// unit on loopback TCP, then one session that takes the unit's meters for a
// given time; prints the process's threads, descriptors and resident memory
// at the start, after the cycles and at the end.
//   soak_bench [--cycles N (1000)] [--session-seconds S (60)]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "link/link.h"
#include "link/result_codes.h"
#include "platform/main_thread_event_queue.h"
#include "support/sim_process.h"

namespace {

constexpr int kDefaultCycles = 1000;
constexpr int kDefaultSessionSeconds = 60;
constexpr const char* kPassword = "tarvo";

int entriesOf(const char* folder) {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++n;
    return n;
}

// Resident memory in KiB, from the VmRSS line of /proc/self/status.
long residentKib() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
    return -1;
}

void report(const char* when) {
    std::printf("%-16s threads %3d  descriptors %3d  resident %6ld KiB\n", when, entriesOf("/proc/self/task"),
                entriesOf("/proc/self/fd"), residentKib());
    std::fflush(stdout);
}

// Drops the link events nobody shows.
void drain(tarvo::platform::MainThreadEventQueue& events) {
    while (events.take()) {}
}

} // namespace

int main(int argc, char** argv) {
    int cycles = kDefaultCycles;
    int sessionSeconds = kDefaultSessionSeconds;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--cycles")
            cycles = std::atoi(argv[i + 1]);
        else if (option == "--session-seconds")
            sessionSeconds = std::atoi(argv[i + 1]);
        else {
            std::fprintf(stderr, "usage: %s [--cycles N] [--session-seconds S]\n", argv[0]);
            return 2;
        }
    }
    tarvo::testing::SimProcess unit;
    if (!unit.started()) {
        std::fprintf(stderr, "the simulated unit did not start\n");
        return 1;
    }
    tarvo::platform::MainThreadEventQueue events;
    tarvo::Link link;
    link.setEventSink(&events);
    if (link.startThread() != tarvo::result::Ok) return 1;
    report("start");

    const auto cyclesStart = std::chrono::steady_clock::now();
    int failed = 0;
    for (int i = 0; i < cycles; ++i) {
        // Each step's result; a failed cycle names the step and its code.
        const int32_t connected = link.connect(unit.target());
        const int32_t loggedIn = connected == tarvo::result::Ok ? link.login(kPassword) : connected;
        const int32_t loggedOut = loggedIn == tarvo::result::Ok ? link.logout() : loggedIn;
        const int32_t disconnected = link.disconnect();
        if (loggedOut != tarvo::result::Ok || disconnected != tarvo::result::Ok) {
            ++failed;
            std::printf("cycle %d: connect %d, login %d, logout %d, disconnect %d\n", i, connected, loggedIn, loggedOut,
                        disconnected);
        }
        drain(events);
    }
    const double cycleSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - cyclesStart).count();
    std::printf("%d cycles in %.1f s (%.1f ms each), %d failed\n", cycles, cycleSeconds,
                cycles > 0 ? 1000.0 * cycleSeconds / cycles : 0.0, failed);
    report("after cycles");

    if (sessionSeconds > 0) {
        if (link.connect(unit.target()) != tarvo::result::Ok || link.login(kPassword) != tarvo::result::Ok) {
            std::fprintf(stderr, "the metered session did not come up\n");
            return 1;
        }
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(sessionSeconds);
        while (std::chrono::steady_clock::now() < end) {
            drain(events);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        std::printf("metered session of %d s: %d damaged records\n", sessionSeconds, link.errorCount());
        link.logout();
        link.disconnect();
        drain(events);
    }
    link.stopThread();
    report("end");
    return failed == 0 ? 0 : 1;
}
