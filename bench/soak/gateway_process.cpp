/*
 * Runs the gateway as a child process and learns its port from what it prints. start writes the
 * password file and the config, forks, and then polls the output file through readPort until the
 * listening line appears. running is where an ended child is normally reaped: it stores the exit
 * status and clears pid_, and both readPort and stop rely on it.
 */
#include "soak/gateway_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace tarvo::soak {

namespace {

constexpr auto kStartWait = std::chrono::seconds(30);
constexpr auto kStopWait = std::chrono::seconds(15);
constexpr auto kPollEvery = std::chrono::milliseconds(50);
constexpr const char* kListeningLine = "listening on http://127.0.0.1:";
constexpr mode_t kOwnerOnly = 0600;

// An exit with 3 gives 3; an end by signal 9 gives 137, as a shell would report it.
int exitStatusOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

} // namespace

GatewayProcess::~GatewayProcess() { stop(); }

bool GatewayProcess::writeFiles(const std::string& runDir, const std::vector<Unit>& units,
                                const std::string& unitPassword) {
    const std::string passwordFile = runDir + "/unit.password";
    {
        // The gateway refuses a password file that others may read.
        const int fd = ::open(passwordFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kOwnerOnly);
        if (fd < 0) return false;
        const std::string line = unitPassword + "\n";
        // A short write counts as a failure, since it would leave a wrong password in the file.
        const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
        ::close(fd);
        // The mode given to open applies only to a file it creates. One left by an earlier run
        // keeps its old mode until this chmod.
        if (!written || ::chmod(passwordFile.c_str(), kOwnerOnly) != 0) return false;
    }
    configFile_ = runDir + "/gateway.conf";
    std::ofstream config(configFile_, std::ios::trunc);
    // Port 0 lets the system pick a free port, which is why the real one has to be read from the
    // output.
    config << "[server]\nlisten=127.0.0.1:0\n";
    for (const Unit& unit : units)
        config << "\n[unit." << unit.name << "]\ntarget=127.0.0.1:" << unit.port << "\npassword_file=" << passwordFile
               << "\n";
    // Flushing here brings a write error to light before the gateway is started on half a config.
    return static_cast<bool>(config.flush());
}

bool GatewayProcess::start(const std::string& runDir, const std::vector<Unit>& units, const std::string& unitPassword) {
    if (!writeFiles(runDir, units, unitPassword)) {
        problem_ = "cannot write the config in " + runDir;
        return false;
    }
    const std::string outputFile = runDir + "/gateway.out";
    const std::string logFile = runDir + "/gateway.log";
    // A run before this one in the same folder left its port there.
    ::unlink(outputFile.c_str());
    // Everything the child needs is made before the fork: between fork and
    // exec it only calls what is safe in a copy of a process with threads.
    std::string program = TARVO_GATEWAY_PATH;
    std::string configOption = "--config";
    // These pointers lead into the strings above and into configFile_, which writeFiles has set;
    // none of them may change before execv.
    char* argv[] = {program.data(), configOption.data(), configFile_.data(), nullptr};
    // Taken before the fork so that the child can tell whether its parent died before prctl took
    // effect. In that case no signal would come, and the child ends itself.
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ < 0) {
        problem_ = "cannot fork";
        return false;
    }
    if (pid_ == 0) {
        // A soak that dies takes its gateway with it.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) ::_exit(127);
        const int out = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Exiting makes running() false in the parent, so readPort gives up at once instead of
        // using its full 30 s.
        if (out < 0 || log < 0) ::_exit(127);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(log, STDERR_FILENO);
        ::close(out);
        ::close(log);
        ::execv(argv[0], argv);
        ::_exit(127);
    }
    // pid_ stays set when no port was found, so the destructor still stops a child that is
    // running.
    if (!readPort(outputFile)) {
        problem_ = "the gateway named no port within 30 s (see " + logFile + ")";
        return false;
    }
    return true;
}

bool GatewayProcess::readPort(const std::string& outputFile) {
    const auto deadline = std::chrono::steady_clock::now() + kStartWait;
    while (std::chrono::steady_clock::now() < deadline && running()) {
        // Opened afresh on each poll; until the child has created the file, there are simply no
        // lines to read.
        std::ifstream out(outputFile);
        std::string line;
        while (std::getline(out, line)) {
            const size_t at = line.find(kListeningLine);
            if (at == std::string::npos) continue;
            // atoi stops at the first character that is no digit, so "8123/" gives 8123. With no
            // number after the colon it gives 0 and the search goes on.
            port_ = std::atoi(line.c_str() + at + std::char_traits<char>::length(kListeningLine));
            if (port_ > 0) return true;
        }
        std::this_thread::sleep_for(kPollEvery);
    }
    return false;
}

bool GatewayProcess::running() {
    if (pid_ <= 0) return false;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        exitStatus_ = exitStatusOf(status);
        // Once reaped, the number may be given to another process, so it must not be signalled or
        // waited for again.
        pid_ = -1;
        return false;
    }
    return true;
}

int GatewayProcess::stop() {
    // A process that ended earlier gives the status kept when it was reaped, or -1 if none was
    // ever started.
    if (!running()) return exitStatus_;
    ::kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + kStopWait;
    while (std::chrono::steady_clock::now() < deadline) {
        if (!running()) return exitStatus_;
        std::this_thread::sleep_for(kPollEvery);
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
    return -1;
}

} // namespace tarvo::soak
