#pragma once
#include <string>
#include <vector>

namespace tarvo::testing {

// The simulated unit as a child process on a free loopback port; stopped
// (SIGTERM to its own pid, then reaped) when the object goes.
class UnitSim {
public:
    // False from started() when the program is not built or did not listen.
    explicit UnitSim(const std::vector<std::string>& options = {});
    ~UnitSim();
    UnitSim(const UnitSim&) = delete;
    UnitSim& operator=(const UnitSim&) = delete;

    bool started() const { return port_ > 0; }
    int port() const { return port_; }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
    static bool available();

private:
    int pid_ = -1;
    int port_ = 0;
};

} // namespace tarvo::testing
