#pragma once
#include <optional>
#include <string>
#include <vector>

namespace tarvo::soak {

// The soak's command line.
struct SoakOptions {
    static constexpr int kDefaultCycles = 1000;
    static constexpr int kDefaultMeteredSeconds = 3600;
    static constexpr int kDefaultWarmUpCycles = 50;
    static constexpr int kDefaultSampleEveryCycles = 100;
    static constexpr int kDefaultSampleEverySeconds = 60;
    static constexpr int kDefaultWarmUpSeconds = 30;

    int cycles = kDefaultCycles;
    int warmUpCycles = kDefaultWarmUpCycles;
    int sampleEveryCycles = kDefaultSampleEveryCycles;
    int meteredSeconds = kDefaultMeteredSeconds;
    int warmUpSeconds = kDefaultWarmUpSeconds;
    int sampleEverySeconds = kDefaultSampleEverySeconds;
    // The simulated unit the soak starts for itself is on a pseudo-terminal.
    bool pty = false;
    // Units to reach instead of a simulated one of its own: "tcp://a.b.c.d:port"
    // or the path of a serial device. Each has a link of its own; a cycle goes
    // through all of them in turn, the metered session holds all at once.
    std::vector<std::string> targets;
    std::string password = "tarvo";
};

struct ParsedSoakOptions {
    SoakOptions options;
    bool help = false;
    // Set when the command line is refused.
    std::optional<std::string> error;
};

ParsedSoakOptions parseSoakOptions(const std::vector<std::string>& args);
const char* soakHelpText();

} // namespace tarvo::soak
