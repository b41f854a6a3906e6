#pragma once
// Starts the real tarvo-unit-sim program for a test and stops it again.
#include <sys/types.h>

#include <string>
#include <vector>

namespace tarvo::sim::testing {

class SimProcess {
 public:
  // Starts the program with these arguments and reads its first line of
  // standard output (up to 5 s). started() tells whether that worked.
  explicit SimProcess(const std::vector<std::string>& args);
  ~SimProcess();
  SimProcess(const SimProcess&) = delete;
  SimProcess& operator=(const SimProcess&) = delete;

  bool started() const { return !firstLine_.empty(); }
  const std::string& firstLine() const { return firstLine_; }
  // The port from "listening on 127.0.0.1:<port>", or -1.
  int port() const;
  // Sends the signal and waits up to timeoutMs for the exit; returns the exit
  // status, or -1 when it did not end in time (it is then killed).
  int stop(int signal, int timeoutMs);

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string firstLine_;
};

// A raw loopback client: connect, send, read until a text appears.
class RawClient {
 public:
  explicit RawClient(int port);
  ~RawClient();
  bool connected() const { return fd_ >= 0; }
  void send(const std::string& bytes);
  // Reads until the received bytes hold needle or timeoutMs pass; returns everything received so far.
  std::string readUntil(const std::string& needle, int timeoutMs);
  // Reads for exactly this long.
  std::string readFor(int ms);
  // Whether the peer closed the connection within timeoutMs.
  bool closedWithin(int timeoutMs);

 private:
  int fd_ = -1;
  std::string received_;
};

}  // namespace tarvo::sim::testing
