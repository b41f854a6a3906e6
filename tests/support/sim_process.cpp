#include "support/sim_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace tarvo::testing {

const char* simulatorPath() { return TARVO_SIM_PATH; }

namespace {

// The value of "line" in one transcript object, with JSON escapes undone.
std::string lineField(const std::string& json) {
    const std::string key = "\"line\":\"";
    size_t p = json.find(key);
    if (p == std::string::npos) return {};
    std::string out;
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
    char tmpl[] = "/tmp/tarvo-sim-XXXXXX";
    if (!mkdtemp(tmpl)) return;
    dir_ = tmpl;
    transcript_ = dir_ + "/transcript.jsonl";
    std::vector<std::string> args = {simulatorPath(), "--port", "0", "--log", transcript_};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    // The first line on standard output names the port.
    const std::string first = launch(args);
    size_t colon = first.rfind(':', first.find('\n'));
    if (first.rfind("listening on ", 0) == 0 && colon != std::string::npos)
        port_ = std::atoi(first.c_str() + colon + 1);
}

SimProcess::SimProcess(OnPty, std::vector<std::string> extraArgs) {
    char tmpl[] = "/tmp/tarvo-sim-XXXXXX";
    if (!mkdtemp(tmpl)) return;
    dir_ = tmpl;
    transcript_ = dir_ + "/transcript.jsonl";
    const std::string link = dir_ + "/serial-port";
    std::vector<std::string> args = {simulatorPath(), "--pty", link, "--log", transcript_};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    // The first line is "pty <link> -> <device>".
    const std::string first = launch(args);
    const std::string expect = "pty " + link + " -> ";
    const size_t end = first.find('\n');
    if (first.rfind(expect, 0) == 0 && end != std::string::npos && end > expect.size()) {
        ptyPath_ = link;
        ptyDevice_ = first.substr(expect.size(), end - expect.size());
    }
}

std::string SimProcess::launch(const std::vector<std::string>& arguments) {
    std::vector<std::string> args = arguments;
    int out[2];
    if (pipe(out) != 0) return {};
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        // A test that crashes takes its unit with it: an orphaned unit would
        // keep the test's output open, and the test runner would wait for it.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(127);
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    std::string first;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (first.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char buf[256];
        ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        first.append(buf, static_cast<size_t>(n));
    }
    close(out[0]);
    return first;
}

SimProcess::~SimProcess() {
    stop();
    if (!dir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
}

void SimProcess::stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    for (int i = 0; i < 300; ++i) {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        usleep(10000);
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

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

std::vector<std::string> SimProcess::eventDetails(const std::string& event) const {
    std::vector<std::string> details;
    std::ifstream in(transcript_);
    std::string json;
    const std::string key = "\"event\":\"" + event + "\"";
    while (std::getline(in, json)) {
        if (json.find("\"dir\":\"event\"") == std::string::npos || json.find(key) == std::string::npos) continue;
        // The detail is read the way a line is.
        const size_t at = json.find("\"detail\":\"");
        details.push_back(at == std::string::npos ? std::string() : lineField("{\"line\":\"" + json.substr(at + 10)));
    }
    return details;
}

} // namespace tarvo::testing
