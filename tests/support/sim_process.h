#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace tarvo::testing {

// A tarvo-unit-sim of its own for one test: started on a free loopback
// port, stopped (SIGTERM, then SIGKILL after 3 s) when the object goes.
class SimProcess {
public:
    // extraArgs are passed after "--port 0 --log <transcript>".
    explicit SimProcess(std::vector<std::string> extraArgs = {});
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    bool started() const { return port_ > 0; }
    int port() const { return port_; }
    // "tcp://127.0.0.1:<port>", the client's connect target.
    std::string target() const;
    const std::string& transcriptPath() const { return transcript_; }
    // The transcript's lines received from the client ("dir":"in"), in order.
    std::vector<std::string> receivedLines() const;
    void stop();

private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::string dir_;
    std::string transcript_;
};

// Path of the built simulator.
const char* simulatorPath();

} // namespace tarvo::testing
