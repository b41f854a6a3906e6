/*
 * Runs the simulator as a child process for one test and reads back what it reports. The
 * constructors put together the arguments, and launch() forks, executes the program and waits for
 * its first output line, from which it takes the port or the terminal. A failed start throws
 * nothing; it shows as started() being false. The transcript queries read the file anew on each
 * call, so they see only what has been written by then.
 */
#include "support/sim_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace tarvo::testing {

const char* simulatorPath() { return TARVO_SIM_PATH; }

namespace {

// The value of "line" in one transcript object, with JSON escapes undone.
std::string lineField(const std::string& json) {
    // Matches this exact spelling, with no space after the colon; an object without it gives an
    // empty string.
    const std::string key = "\"line\":\"";
    size_t p = json.find(key);
    if (p == std::string::npos) return {};
    std::string out;
    // Escaped quotes are consumed inside the loop, so the quote that stops it is the closing one.
    for (p += key.size(); p < json.size() && json[p] != '"'; ++p) {
        if (json[p] == '\\' && p + 1 < json.size()) {
            char c = json[++p];
            if (c == 'u' && p + 4 < json.size()) {
                out += static_cast<char>(std::stoi(json.substr(p + 1, 4), nullptr, 16));
                p += 4;
            } else {
                out += c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c;
            }
        } else {
            out += json[p];
        }
    }
    return out;
}

} // namespace

SimProcess::SimProcess(std::vector<std::string> extraArgs) {
    if (!makeFolder()) return;
    std::vector<std::string> args = {"--port", "0", "--log", transcript_};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    launch(args);
}

SimProcess::SimProcess(OnPty, std::vector<std::string> extraArgs) {
    if (!makeFolder()) return;
    std::vector<std::string> args = {"--pty", dir_ + "/serial-port", "--log", transcript_};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    launch(args);
}

// No folder is made, so the transcript path stays empty and the transcript queries return nothing.
SimProcess::SimProcess(AsGiven, std::vector<std::string> args) { launch(args); }

bool SimProcess::makeFolder() {
    // mkdtemp writes the final name over the X's, so this has to be a writable array.
    char tmpl[] = "/tmp/tarvo-sim-XXXXXX";
    if (!mkdtemp(tmpl)) return false;
    dir_ = tmpl;
    transcript_ = dir_ + "/transcript.jsonl";
    return true;
}

void SimProcess::launch(const std::vector<std::string>& arguments) {
    std::vector<std::string> args = {simulatorPath()};
    args.insert(args.end(), arguments.begin(), arguments.end());
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return; // no later child inherits it
    // Taken before the fork so that the child has a value to compare with.
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        // A test that crashes takes its unit with it: an orphaned unit would
        // keep the test's output open, and the test runner would wait for it.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before the prctl call, its death signal will not come; a changed
        // parent id reveals that.
        if (getppid() != parent) _exit(127);
        // The copy made by dup2 does not carry O_CLOEXEC, so standard output survives the exec.
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stdio buffers inherited
        // from the test.
        _exit(127);
    }
    // With the parent's write end open, read would not report the end of output when the child
    // dies early.
    close(out[1]);
    out_ = out[0];
    std::string first;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (first.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd p{out_, POLLIN, 0};
        // Short waits let the loop check its 10 s deadline even when the program prints nothing.
        if (poll(&p, 1, 100) <= 0) continue;
        char buf[256];
        ssize_t n = read(out_, buf, sizeof buf);
        if (n <= 0) break;
        first.append(buf, static_cast<size_t>(n));
    }
    const size_t end = first.find('\n');
    if (end == std::string::npos) return;
    firstLine_ = first.substr(0, end);
    // A TCP unit names its port: "listening on 127.0.0.1:<port>"; a serial
    // one its terminal: "pty <link> -> <device>".
    const size_t colon = firstLine_.rfind(':');
    const std::string arrow = " -> ";
    const size_t at = firstLine_.find(arrow);
    if (firstLine_.rfind("listening on ", 0) == 0 && colon != std::string::npos) {
        port_ = std::atoi(firstLine_.c_str() + colon + 1);
    } else if (firstLine_.rfind("pty ", 0) == 0 && at != std::string::npos && at + arrow.size() < firstLine_.size()) {
        // For "pty /a -> /b" the arrow is at 6, so the path is the 2 characters from 4, "/a", and
        // the device starts at 10.
        ptyPath_ = firstLine_.substr(4, at - 4);
        ptyDevice_ = firstLine_.substr(at + arrow.size());
    }
}

SimProcess::~SimProcess() {
    // The program has to be gone before its pipe is closed and its transcript folder removed.
    stop();
    if (out_ >= 0) close(out_);
    if (!dir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
}

int SimProcess::stop(int signal, int timeoutMs) {
    // Also keeps kill from getting -1, which would signal every process it may reach.
    if (pid_ <= 0) return -1;
    if (signal != 0) kill(pid_, signal);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    do {
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            // Once reaped, the number may go to another process, so it is forgotten here.
            pid_ = -1;
            // A program ended by SIGTERM (15) gives 143.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        usleep(5000);
    } while (std::chrono::steady_clock::now() < deadline);
    kill(pid_, SIGKILL);
    // Collects the killed child so that no zombie is left.
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    return -1;
}

std::string SimProcess::address() const { return "127.0.0.1:" + std::to_string(port_); }

std::string SimProcess::target() const { return "tcp://127.0.0.1:" + std::to_string(port_); }

std::vector<std::string> SimProcess::receivedLines() const {
    std::vector<std::string> lines;
    std::ifstream in(transcript_);
    std::string json;
    while (std::getline(in, json))
        if (json.find("\"dir\":\"in\"") != std::string::npos && json.find("\"line\"") != std::string::npos)
            lines.push_back(lineField(json));
    return lines;
}

bool SimProcess::hasReceived(const std::string& line) const {
    const std::vector<std::string> lines = receivedLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

size_t SimProcess::receivedStartingWith(const std::string& start) const {
    const std::vector<std::string> lines = receivedLines();
    return static_cast<size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; }));
}

std::vector<std::string> SimProcess::eventDetails(const std::string& event) const {
    std::vector<std::string> details;
    std::ifstream in(transcript_);
    std::string json;
    // The closing quote makes the whole name count: "line" does not match "line speed".
    const std::string key = "\"event\":\"" + event + "\"";
    while (std::getline(in, json)) {
        if (json.find("\"dir\":\"event\"") == std::string::npos || json.find(key) == std::string::npos) continue;
        // The detail is read the way a line is.
        const size_t at = json.find("\"detail\":\"");
        // The 10 skips "detail":" itself, and the new prefix lets lineField decode the rest. An
        // event without a detail adds an empty string, keeping one entry per event.
        details.push_back(at == std::string::npos ? std::string() : lineField("{\"line\":\"" + json.substr(at + 10)));
    }
    return details;
}

} // namespace tarvo::testing
