#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <vector>

namespace tarvo {

// One address a stream socket can connect to.
struct SocketAddress {
    sockaddr_storage storage{};
    socklen_t length = 0;
    int family() const { return storage.ss_family; }
};

// Turns a host name and port into addresses; nothing when the name does not
// resolve. May block for as long as the name service takes.
using NameResolver = std::function<std::optional<std::vector<SocketAddress>>(const std::string& host, uint16_t port)>;

// The system's resolver (getaddrinfo, stream sockets, IPv4 and IPv6).
std::optional<std::vector<SocketAddress>> systemNameResolver(const std::string& host, uint16_t port);

struct NameLookupAnswer {
    enum class Status { Found, NotFound, TimedOut, Cancelled };
    Status status = Status::NotFound;
    std::vector<SocketAddress> addresses; // when found, in the resolver's order
};

// Resolves host without holding the caller longer than limitMs, and ends
// sooner once cancelled is set. The system's lookup cannot be stopped, so
// it runs on a thread of its own; an answer that comes after the caller
// has given up is dropped there (the thread keeps only what it shares with
// nobody else).
NameLookupAnswer lookUpName(const std::string& host, uint16_t port, int limitMs, const std::atomic<bool>& cancelled,
                            const NameResolver& resolver = systemNameResolver);

} // namespace tarvo
