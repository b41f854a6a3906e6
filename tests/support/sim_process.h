#pragma once
#include <signal.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace tarvo::testing {

// A tarvo-unit-sim of its own for one test: started on a free loopback
// port, on a pseudo-terminal, or with exactly the arguments a test gives;
// stopped (SIGTERM, then SIGKILL after 3 s) when the object goes.
class SimProcess {
public:
    // Selects the pseudo-terminal instead of TCP.
    struct OnPty {};
    // Starts the program with the given arguments only: no port, terminal or
    // transcript is added (for the tests of the program's own command line).
    struct AsGiven {};

    // extraArgs are passed after "--port 0 --log <transcript>".
    explicit SimProcess(std::vector<std::string> extraArgs = {});
    // The unit's serial port on a pseudo-terminal: extraArgs are passed after
    // "--pty <private path> --log <transcript>"; started once the simulator
    // has named the pseudo-terminal.
    SimProcess(OnPty, std::vector<std::string> extraArgs = {});
    SimProcess(AsGiven, std::vector<std::string> args);
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // Whether the simulator has named its port or its pseudo-terminal.
    bool started() const { return port_ > 0 || !ptyDevice_.empty(); }
    // The first line the program wrote on its standard output (within 10 s),
    // without the line end.
    const std::string& firstLine() const { return firstLine_; }
    int port() const { return port_; }
    // On a pseudo-terminal: the link to its slave side (what the client
    // opens) and the slave device itself; empty on TCP.
    const std::string& ptyPath() const { return ptyPath_; }
    const std::string& ptyDevice() const { return ptyDevice_; }
    // "127.0.0.1:<port>", the address of a saved connection.
    std::string address() const;
    // "tcp://127.0.0.1:<port>", the client's connect target.
    std::string target() const;
    // The transcript the simulator writes; empty when started AsGiven.
    const std::string& transcriptPath() const { return transcript_; }
    // The transcript's lines received from the client ("dir":"in"), in order.
    std::vector<std::string> receivedLines() const;
    // Whether the client sent this very line.
    bool hasReceived(const std::string& line) const;
    // How many of the received lines begin with start.
    size_t receivedStartingWith(const std::string& start) const;
    // The details of the transcript's events of one name ("line speed"), in order.
    std::vector<std::string> eventDetails(const std::string& event) const;
    // Sends the signal (0: none, just wait) and waits up to timeoutMs for the
    // program to end; returns its exit status (128 + the signal that ended
    // it), or -1 when it was not running or did not end in time (it is then
    // killed).
    int stop(int signal = SIGTERM, int timeoutMs = 3000);

private:
    // Makes the private folder and names the transcript in it.
    bool makeFolder();
    // Starts the simulator with args and reads its first line of output.
    void launch(const std::vector<std::string>& args);

    pid_t pid_ = -1;
    // The read end of its standard output, kept open while it runs: the
    // program never writes into a closed pipe (its help text is longer
    // than the first line).
    int out_ = -1;
    int port_ = 0;
    std::string firstLine_;
    std::string ptyPath_;
    std::string ptyDevice_;
    std::string dir_;
    std::string transcript_;
};

// Path of the built simulator.
const char* simulatorPath();

} // namespace tarvo::testing
