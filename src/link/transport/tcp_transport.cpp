/*
 * Carries bytes over one TCP stream socket. Opening parses the target, makes a numeric address
 * directly or looks the name up, then tries the addresses in order until one connects; failure_
 * keeps the reason when none does. Reading and writing first wait in poll and then make one
 * transfer that does not block, so they can succeed with zero bytes and the caller must look at
 * the count. The socket_ descriptor is -1 while there is no connection, and the transfer methods
 * test it before use.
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
#include <vector>
#include <unistd.h>

#include "platform/tick_clock.h"
#include "link/link_timing.h"

namespace tarvo {

// Gives a result for the dotted form only; names and IPv6 targets come back empty. The address is
// in network byte order, the port in host order.
std::optional<TcpEndpoint> parseTcpTarget(std::string_view target) {
    const std::optional<TcpTarget> parsed = parseTcpTargetText(target);
    if (!parsed || parsed->form != TcpTarget::Form::Dotted) return std::nullopt;
    in_addr address{};
    // The result needs no check, since the parser accepted this same text through inet_pton.
    inet_pton(AF_INET, parsed->host.c_str(), &address);
    return TcpEndpoint{address.s_addr, parsed->port};
}

TcpTransport::~TcpTransport() {
    if (isOpen()) close();
}

namespace {

bool setBlocking(int fd, bool blocking) {
    // The present flags are read first so that only O_NONBLOCK changes. On failure errno is left
    // for the caller to report.
    const int flags = fcntl(fd, F_GETFL, 0);
    if (flags < 0) return false;
    return fcntl(fd, F_SETFL, blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK)) == 0;
}

// Connects without waiting past deadline (tick milliseconds) for an address
// that does not answer: 0, or the reason (an errno value; ETIMEDOUT at the
// deadline, ECANCELED once cancelled is set).
int connectWithin(int fd, const SocketAddress& address, int64_t deadline, const std::atomic<bool>& cancelled) {
    if (!setBlocking(fd, false)) return errno;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address.storage), address.length) != 0) {
        if (errno != EINPROGRESS) return errno;
        for (;;) {
            // Checked before each wait, and a wait lasts kStopCheck at most, so a cancel is
            // noticed within about that time even when the address stays silent.
            if (cancelled.load()) return ECANCELED;
            pollfd waitFor{fd, POLLOUT, 0};
            const int64_t left = deadline - platform::tickMs();
            if (left <= 0) return ETIMEDOUT;
            const int ready = poll(&waitFor, 1, static_cast<int>(std::min<int64_t>(left, link_timing::kStopCheck)));
            if (ready < 0 && errno == EINTR) continue;
            if (ready < 0) return errno;
            if (ready > 0) break;
        }
        // A ready socket only means that the attempt has ended. Whether it succeeded is in
        // SO_ERROR, which is 0 for a connection.
        int error = 0;
        socklen_t size = sizeof error;
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) return errno;
        if (error != 0) return error;
    }
    // The socket goes back to blocking mode; later transfers ask for no waiting call by call with
    // MSG_DONTWAIT.
    return setBlocking(fd, true) ? 0 : errno;
}

ConnectCause causeOfConnectError(int error) {
    switch (error) {
    case ECONNREFUSED: return ConnectCause::Refused;
    case ENETUNREACH:
    case EHOSTUNREACH:
    case ENETDOWN:
    case EHOSTDOWN: return ConnectCause::Unreachable;
    // Covers both the deadline kept by connectWithin and a time-out reported by the system itself.
    case ETIMEDOUT: return ConnectCause::TimedOut;
    case ECANCELED: return ConnectCause::Cancelled;
    default: return ConnectCause::Other;
    }
}

// A numeric host and the target's port as a socket address of type In
// (sockaddr_in or sockaddr_in6), whose fields are named.
template <class In, class Host>
SocketAddress numericAddress(const TcpTarget& target, sa_family_t family, sa_family_t In::*familyField,
                             in_port_t In::*portField, Host In::*hostField) {
    // The storage starts zeroed, so fields not set below, such as the IPv6 scope and flow label,
    // stay 0.
    SocketAddress address;
    auto* in = reinterpret_cast<In*>(&address.storage);
    in->*familyField = family;
    in->*portField = htons(target.port);
    inet_pton(family, target.host.c_str(), &(in->*hostField));
    // The length is that of the real address type, not of the larger storage that holds it.
    address.length = sizeof(In);
    return address;
}

// The address of a dotted IPv4 or an IPv6 target.
SocketAddress numericAddress(const TcpTarget& target) {
    if (target.form == TcpTarget::Form::Ipv6)
        return numericAddress(target, AF_INET6, &sockaddr_in6::sin6_family, &sockaddr_in6::sin6_port,
                              &sockaddr_in6::sin6_addr);
    return numericAddress(target, AF_INET, &sockaddr_in::sin_family, &sockaddr_in::sin_port, &sockaddr_in::sin_addr);
}

ConnectCause causeOfLookup(NameLookupAnswer::Status status) {
    switch (status) {
    case NameLookupAnswer::Status::Found: return ConnectCause::None;
    case NameLookupAnswer::Status::NotFound: return ConnectCause::NameNotFound;
    case NameLookupAnswer::Status::TimedOut: return ConnectCause::NameTimedOut;
    case NameLookupAnswer::Status::Cancelled: return ConnectCause::Cancelled;
    }
    // Reached only by a value outside the enumeration, as each named status returns above.
    return ConnectCause::Other;
}

} // namespace

std::string TcpTransport::shownTarget() const {
    const std::optional<TcpTarget> parsed = parseTcpTargetText(target());
    return parsed ? parsed->shown() : target();
}

bool TcpTransport::open() {
    // A second open is refused without touching the connection or the failure recorded earlier.
    if (isOpen()) return false;
    failure_ = ConnectCause::None;
    // The flag is only read here, not cleared, so open keeps failing for as long as it stays set.
    if (cancelled_.load()) {
        failure_ = ConnectCause::Cancelled;
        return false;
    }
    const std::optional<TcpTarget> parsed = parseTcpTargetText(target());
    if (!parsed) {
        failure_ = ConnectCause::InvalidAddress;
        return false;
    }
    std::vector<SocketAddress> addresses;
    switch (parsed->form) {
    case TcpTarget::Form::Dotted:
    case TcpTarget::Form::Ipv6: addresses.push_back(numericAddress(*parsed)); break;
    case TcpTarget::Form::Name: {
        // The lookup has its own limit, and the connect limit starts after it, so opening by name
        // can take about the sum of both.
        NameLookupAnswer answer = lookUpName(parsed->host, parsed->port, nameLookupLimitMs_, cancelled_, resolver_);
        failure_ = causeOfLookup(answer.status);
        if (failure_ != ConnectCause::None) return false;
        addresses = std::move(answer.addresses);
        break;
    }
    }
    // One limit for all the addresses of a name.
    const int64_t deadline = platform::tickMs() + connectLimitMs_;
    // This value stands if there is no address to try, which is then reported as Refused.
    int error = ECONNREFUSED;
    int fd = -1;
    for (const SocketAddress& address : addresses) {
        fd = ::socket(address.family(), SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
        if (fd < 0) {
            error = errno;
            // The system may lack support for this address family; the next address may use
            // another.
            continue;
        }
        error = connectWithin(fd, address, deadline, cancelled_);
        if (error == 0) break;
        ::close(fd);
        fd = -1;
        // A cancel or a time-out ends the whole attempt. Other errors move on to the next address,
        // and the last one is reported: refused, then unreachable, gives Unreachable.
        if (error == ECANCELED || error == ETIMEDOUT) break;
    }
    if (fd < 0) {
        failure_ = causeOfConnectError(error);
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
    // Closing a transport that is not open returns false, so a second close reports that it did
    // nothing.
    if (!isOpen()) return false;
    if (socket_ >= 0) {
        ::shutdown(socket_, SHUT_RD);
        ::close(socket_);
        socket_ = -1;
    }
    setOpen(false);
    return true;
}

// Makes one send at most. True may come with written below count, even 0, and the caller goes on
// from there; false means the connection failed.
bool TcpTransport::write(const uint8_t* bytes, size_t count, size_t& written) {
    written = 0;
    if (socket_ < 0) return false;
    pollfd room{socket_, POLLOUT, 0};
    const int ready = poll(&room, 1, 1000);
    if (ready < 0) return errno == EINTR;
    if (ready == 0) return true; // no room now; the caller tries again
    if (room.revents & (POLLERR | POLLNVAL)) return false;
    // MSG_DONTWAIT takes only what fits now instead of blocking for the whole count. MSG_NOSIGNAL
    // turns a write to a closed connection into an error rather than a SIGPIPE that could end the
    // process.
    const ssize_t sent = ::send(socket_, bytes, count, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    written = static_cast<size_t>(sent);
    return true;
}

void TcpTransport::interruptRead() {
    // Shutting down the receive side wakes a read waiting in poll, whose recv then returns 0, so
    // read gives false. The descriptor stays open until close, and the sending side is not shut
    // down.
    if (socket_ >= 0) ::shutdown(socket_, SHUT_RD);
}

bool TcpTransport::read(uint8_t* buffer, size_t count, size_t& got, int waitMs) {
    got = 0;
    if (socket_ < 0) return false;
    pollfd data{socket_, POLLIN, 0};
    // A negative time would make poll wait without limit, so it is raised to 0, which only looks
    // at what is there.
    const int ready = poll(&data, 1, std::max(0, waitMs));
    if (ready < 0) return errno == EINTR;
    // Nothing arrived in time: success with got at 0, unlike the false of an ended connection.
    if (ready == 0) return true;
    // Error and hang-up events also make poll return, and they are not tested separately because
    // recv reports them.
    const ssize_t received = ::recv(socket_, buffer, count, MSG_DONTWAIT);
    if (received == 0) return false; // the peer has closed the connection
    if (received < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    got = static_cast<size_t>(received);
    return true;
}

} // namespace tarvo
