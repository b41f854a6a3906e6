#pragma once
// A raw loopback client of the simulated unit: connect, send, read until a text appears.
#include <string>

namespace tarvo::sim::testing {

class RawClient {
public:
    explicit RawClient(int port);
    ~RawClient();
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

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

} // namespace tarvo::sim::testing
