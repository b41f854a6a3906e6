#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace tarvo::testing {

// A tarvo-unit-sim of its own for one test: started on a free loopback
// port, or on a pseudo-terminal, stopped (SIGTERM, then SIGKILL after 3 s)
// when the object goes.
class SimProcess {
public:
    // Selects the pseudo-terminal instead of TCP.
    struct OnPty {};

    // extraArgs are passed after "--port 0 --log <transcript>".
    explicit SimProcess(std::vector<std::string> extraArgs = {});
    // The unit's serial port on a pseudo-terminal: extraArgs are passed after
    // "--pty <private path> --log <transcript>"; started once the simulator
    // has named the pseudo-terminal.
    SimProcess(OnPty, std::vector<std::string> extraArgs = {});
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    bool started() const { return port_ > 0 || !ptyDevice_.empty(); }
    int port() const { return port_; }
    // On a pseudo-terminal: the link to its slave side (what the client
    // opens) and the slave device itself; empty on TCP.
    const std::string& ptyPath() const { return ptyPath_; }
    const std::string& ptyDevice() const { return ptyDevice_; }
    // "tcp://127.0.0.1:<port>", the client's connect target.
    std::string target() const;
    const std::string& transcriptPath() const { return transcript_; }
    // The transcript's lines received from the client ("dir":"in"), in order.
    std::vector<std::string> receivedLines() const;
    // The details of the transcript's events of one name ("line speed"), in order.
    std::vector<std::string> eventDetails(const std::string& event) const;
    void stop();

private:
    // Starts the simulator with args and returns its first line of output.
    std::string launch(const std::vector<std::string>& args);

    pid_t pid_ = -1;
    int port_ = 0;
    std::string ptyPath_;
    std::string ptyDevice_;
    std::string dir_;
    std::string transcript_;
};

// Path of the built simulator.
const char* simulatorPath();

} // namespace tarvo::testing
