#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace tarvo::soak {

// The real tarvo-gateway as a process of its own on a loopback port, with a
// config naming every unit given, its password file and its output in a
// folder of the run. Stopped (SIGTERM, then SIGKILL) when the object goes.
class GatewayProcess {
public:
    struct Unit {
        std::string name;
        int port = 0;
    };

    GatewayProcess() = default;
    ~GatewayProcess();
    GatewayProcess(const GatewayProcess&) = delete;
    GatewayProcess& operator=(const GatewayProcess&) = delete;

    // Writes the config and starts the gateway; false (with problem() set)
    // when it could not be started or named no port.
    bool start(const std::string& runDir, const std::vector<Unit>& units, const std::string& unitPassword);

    pid_t pid() const { return pid_; }
    int port() const { return port_; }
    const std::string& problem() const { return problem_; }
    // Whether the process is still running (a crash ends it).
    bool running();
    // SIGTERM and the wait for the end; the exit status, or -1 when it did
    // not end in time (it is then killed) or was not running.
    int stop();

private:
    bool writeFiles(const std::string& runDir, const std::vector<Unit>& units, const std::string& unitPassword);
    bool readPort(const std::string& outputFile);

    pid_t pid_ = -1;
    int port_ = 0;
    int exitStatus_ = -1;
    std::string configFile_;
    std::string problem_;
};

} // namespace tarvo::soak
