/*
 * Talks to a TCP server on the loopback address for tests. The constructor connects, and the read
 * methods collect what arrives in received_, which is never cleared, so a search also sees earlier
 * replies. Waiting is done in short polls against a deadline.
 */
#include "sim/support/raw_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>

namespace tarvo::sim::testing {

namespace {
// The steady clock keeps deadlines right when the system time is changed.
long long nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

RawClient::RawClient(int port) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(static_cast<std::uint16_t>(port));
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // After a failed connect fd_ is -1, which makes the other methods return without touching a
    // socket.
    if (connect(fd_, reinterpret_cast<sockaddr*>(&sa), sizeof sa) < 0) {
        close(fd_);
        fd_ = -1;
    }
}

RawClient::~RawClient() {
    if (fd_ >= 0) close(fd_);
}

void RawClient::send(const std::string& bytes) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error; SIGPIPE would end the test
    // program.
    if (fd_ >= 0) (void)!::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

std::string RawClient::readUntil(const std::string& needle, int timeoutMs) {
    const long long deadline = nowMs() + timeoutMs;
    while (received_.find(needle) == std::string::npos && nowMs() < deadline && fd_ >= 0) {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) continue;
        char buf[4096];
        const ssize_t n = recv(fd_, buf, sizeof buf, 0);
        if (n <= 0) break;
        received_.append(buf, static_cast<std::size_t>(n));
    }
    return received_;
}

std::string RawClient::readFor(int ms) {
    // Waits for an unlikely text to use up the time; a closed connection ends it sooner.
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
        // A reset connection counts as closed too.
        if (n < 0) return true;
        received_.append(buf, static_cast<std::size_t>(n));
    }
    return false;
}

} // namespace tarvo::sim::testing
