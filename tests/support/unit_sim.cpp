/*
 * Runs the simulator as a child process for the life of one object. The constructor spawns it with
 * its output on a pipe, takes the port from its first line and closes the pipe; the destructor
 * ends and reaps it. When TARVO_UNIT_SIM is not defined or does not name an executable file,
 * available() is false and nothing is started.
 */
#include "support/unit_sim.h"

#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

extern char** environ;

namespace tarvo::testing {

bool UnitSim::available() {
#ifdef TARVO_UNIT_SIM
    return ::access(TARVO_UNIT_SIM, X_OK) == 0;
#else
    return false;
#endif
}

UnitSim::UnitSim(const std::vector<std::string>& options) {
#ifdef TARVO_UNIT_SIM
    if (!available()) return;
    int out[2];
    if (::pipe(out) != 0) return;
    std::vector<std::string> args = {TARVO_UNIT_SIM, "--port", "0", "--meter-ms", "200"};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must not change until the spawn is
    // done.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const int rc = ::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (rc != 0) {
        // A failed spawn leaves pid_ unspecified, and the destructor would signal a positive one.
        pid_ = -1;
        ::close(out[0]);
        return;
    }
    // The first line: "listening on 127.0.0.1:<port>", within 5 s.
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd p{out[0], POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        char buffer[128];
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        line.append(buffer, static_cast<size_t>(n));
    }
    ::close(out[0]);
    // Searching back from the line end skips anything read after the first line.
    const size_t colon = line.rfind(':', line.find('\n'));
    if (line.rfind("listening on ", 0) == 0 && colon != std::string::npos) port_ = std::atoi(line.c_str() + colon + 1);
#else
    (void)options;
#endif
}

UnitSim::~UnitSim() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    // 300 rounds of 10 ms give it about 3 s to end before SIGKILL.
    for (int i = 0; i < 300; ++i) {
        if (::waitpid(pid_, &status, WNOHANG) == pid_) return;
        ::usleep(10000);
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status, 0);
}

} // namespace tarvo::testing
