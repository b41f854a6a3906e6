/*
 * Carries the link's bytes over an IPv4 stream socket. Opening parses the target text, connects
 * within a time limit and only then stores the descriptor and marks the channel open. Reads and
 * writes first poll that descriptor, then make one non-blocking transfer, so a call may move fewer
 * bytes than asked or none and still succeed. A false result from them means that the connection
 * is unusable, not that it is merely slow.
 */
#include "link/transport/tcp_transport.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/tick_clock.h"

namespace tarvo {

std::optional<TcpEndpoint> parseTcpTarget(std::string_view target) {
    TcpEndpoint endpoint;
    std::string_view host = target;
    const size_t colon = target.find(':');
    if (colon != std::string_view::npos) {
        host = target.substr(0, colon);
        std::string_view port = target.substr(colon + 1);
        // Five digits at most keep the sum at 99999 or less, so it can't overflow before the range
        // check.
        if (port.empty() || port.size() > 5) return std::nullopt;
        unsigned value = 0;
        for (char c : port) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + static_cast<unsigned>(c - '0');
        }
        if (value == 0 || value > 65535) return std::nullopt;
        endpoint.port = static_cast<uint16_t>(value);
    }
    // Dotted decimal only: inet_pton takes no host names and no short forms.
    const std::string text(host);
    in_addr address{};
    if (inet_pton(AF_INET, text.c_str(), &address) != 1 || address.s_addr == INADDR_NONE) return std::nullopt;
    endpoint.address = address.s_addr;
    return endpoint;
}

TcpTransport::~TcpTransport() {
    if (isOpen()) close();
}

namespace {

bool setBlocking(int fd, bool blocking) {
    const int flags = fcntl(fd, F_GETFL, 0);
    if (flags < 0) return false;
    return fcntl(fd, F_SETFL, blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK)) == 0;
}

// Connects without waiting longer than limitMs for an address that does not answer.
bool connectWithin(int fd, const sockaddr_in& address, int limitMs) {
    // Non-blocking mode makes connect return at once with EINPROGRESS, which leaves the waiting to
    // poll and its deadline.
    if (!setBlocking(fd, false)) return false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (errno != EINPROGRESS) return false;
        const int64_t deadline = platform::tickMs() + limitMs;
        for (;;) {
            pollfd waitFor{fd, POLLOUT, 0};
            // Worked out anew on each pass, so signals that interrupt poll don't lengthen the
            // total wait.
            const int64_t left = deadline - platform::tickMs();
            if (left <= 0) return false;
            const int ready = poll(&waitFor, 1, static_cast<int>(left));
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) return false;
            break;
        }
        // The socket also turns writable when the attempt fails; SO_ERROR tells a refused
        // connection from an established one.
        int error = 0;
        socklen_t size = sizeof error;
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) return false;
    }
    return setBlocking(fd, true);
}

} // namespace

bool TcpTransport::open() {
    if (isOpen()) return false;
    const auto endpoint = parseTcpTarget(target());
    if (!endpoint) return false;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(endpoint->port);
    address.sin_addr.s_addr = endpoint->address;
    if (!connectWithin(fd, address, connectLimitMs_)) {
        ::close(fd);
        return false;
    }
    // Each write leaves at once: otherwise the system holds a small write
    // back until the unit has acknowledged the one before and then sends
    // both together, and the unit gets two commands with no pause between.
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    socket_ = fd;
    setOpen(true);
    return true;
}

bool TcpTransport::close() {
    if (!isOpen()) return false;
    if (socket_ >= 0) {
        ::shutdown(socket_, SHUT_RD);
        ::close(socket_);
        socket_ = -1;
    }
    setOpen(false);
    return true;
}

bool TcpTransport::write(const uint8_t* bytes, size_t count, size_t& written) {
    written = 0;
    if (socket_ < 0) return false;
    pollfd room{socket_, POLLOUT, 0};
    const int ready = poll(&room, 1, 1000);
    // A signal counts as success with nothing written, like a full socket, so the caller keeps the
    // connection.
    if (ready < 0) return errno == EINTR;
    if (ready == 0) return true; // no room now; the caller tries again
    if (room.revents & (POLLERR | POLLNVAL)) return false;
    // Without MSG_NOSIGNAL, sending to a closed connection would raise SIGPIPE, which by default
    // ends the process.
    const ssize_t sent = ::send(socket_, bytes, count, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    written = static_cast<size_t>(sent);
    return true;
}

void TcpTransport::interruptRead() {
    // The descriptor stays open here; the shutdown wakes the poll in read, whose recv then reports
    // end of stream.
    if (socket_ >= 0) ::shutdown(socket_, SHUT_RD);
}

bool TcpTransport::read(uint8_t* buffer, size_t count, size_t& got, int waitMs) {
    got = 0;
    if (socket_ < 0) return false;
    pollfd data{socket_, POLLIN, 0};
    // A negative time-out would make poll wait without limit, so it is raised to 0.
    const int ready = poll(&data, 1, std::max(0, waitMs));
    if (ready < 0) return errno == EINTR;
    if (ready == 0) return true;
    const ssize_t received = ::recv(socket_, buffer, count, MSG_DONTWAIT);
    if (received == 0) return false; // the peer has closed the connection
    if (received < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    got = static_cast<size_t>(received);
    return true;
}

} // namespace tarvo
