/*
 * Runs the simulator as a child process and offers a loopback client to talk to it. The
 * constructor starts the program with its standard output on a pipe and waits for the first line,
 * from which port() takes the number a RawClient needs. stop() ends and reaps the child, and the
 * destructor calls it if the test did not.
 */
#include "sim/support/sim_process.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace tarvo::sim::testing {

namespace {
long long nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

SimProcess::SimProcess(const std::vector<std::string>& args) {
  int pipeFds[2];
  if (pipe(pipeFds) < 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    dup2(pipeFds[1], 1);
    close(pipeFds[0]);
    close(pipeFds[1]);
    // execv wants a null-terminated array of writable strings, hence the copies; they have to live
    // until the call.
    std::vector<char*> argv;
    std::string binary = TARVO_SIM_BINARY;
    argv.push_back(binary.data());
    std::vector<std::string> copy = args;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    // Reached when execv fails. _exit skips the exit handlers and buffers inherited from the test
    // program.
    _exit(127);
  }
  // With the parent's write end closed, the read below sees end of file if the child dies, instead
  // of waiting out the 5 seconds.
  close(pipeFds[1]);
  out_ = pipeFds[0];
  const long long deadline = nowMs() + 5000;
  std::string line;
  while (nowMs() < deadline) {
    pollfd p{out_, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char c;
    // Reading one byte at a time takes nothing past the line end. If output ends before a newline,
    // firstLine_ stays empty and started() is false.
    if (read(out_, &c, 1) != 1) break;
    if (c == '\n') {
      firstLine_ = line;
      break;
    }
    line += c;
  }
}

SimProcess::~SimProcess() {
  // SIGTERM lets the unit clean up (its pty link, its state file); stop()
  // falls back to SIGKILL when it does not end in time.
  if (pid_ > 0) stop(SIGTERM, 3000);
  // Closed after stop(), so the program can still write to its output while shutting down.
  if (out_ >= 0) close(out_);
}

int SimProcess::port() const {
  const std::string prefix = "listening on 127.0.0.1:";
  if (firstLine_.rfind(prefix, 0) != 0) return -1;
  return std::atoi(firstLine_.c_str() + prefix.size());
}

int SimProcess::stop(int signal, int timeoutMs) {
  // pid_ is reset once the child is reaped, so a second call never signals a process id that may
  // have been reused.
  if (pid_ <= 0) return -1;
  kill(pid_, signal);
  const long long deadline = nowMs() + timeoutMs;
  int status = 0;
  while (nowMs() < deadline) {
    const pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
      pid_ = -1;
      // Death by a signal is reported as in a shell: SIGTERM, 15, gives 143.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    usleep(5000);
  }
  kill(pid_, SIGKILL);
  // Waits without a limit, since SIGKILL cannot be caught, and leaves no zombie.
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return -1;
}

RawClient::RawClient(int port) {
  fd_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(static_cast<std::uint16_t>(port));
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd_, reinterpret_cast<sockaddr*>(&sa), sizeof sa) < 0) {
    close(fd_);
    fd_ = -1;
  }
}

RawClient::~RawClient() {
  if (fd_ >= 0) close(fd_);
}

void RawClient::send(const std::string& bytes) {
  if (fd_ >= 0) (void)!::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

std::string RawClient::readUntil(const std::string& needle, int timeoutMs) {
  const long long deadline = nowMs() + timeoutMs;
  while (received_.find(needle) == std::string::npos && nowMs() < deadline && fd_ >= 0) {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, 20) <= 0) continue;
    char buf[4096];
    const ssize_t n = recv(fd_, buf, sizeof buf, 0);
    // The end of the connection stops the wait early; the bytes so far are still returned.
    if (n <= 0) break;
    received_.append(buf, static_cast<std::size_t>(n));
  }
  return received_;
}

std::string RawClient::readFor(int ms) {
  readUntil(std::string("\x01\x02\x03never", 7), ms);
  return received_;
}

bool RawClient::closedWithin(int timeoutMs) {
  const long long deadline = nowMs() + timeoutMs;
  while (nowMs() < deadline && fd_ >= 0) {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, 20) <= 0) continue;
    char buf[4096];
    const ssize_t n = recv(fd_, buf, sizeof buf, 0);
    if (n == 0) return true;
    if (n < 0) return true;
    // Data that arrives before the close is kept for a later readUntil.
    received_.append(buf, static_cast<std::size_t>(n));
  }
  return false;
}

}  // namespace tarvo::sim::testing
