#pragma once
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "link/transport/name_lookup.h"
#include "link/transport/tcp_target.h"
#include "link/transport/transport.h"

namespace tarvo {

// IPv4 address and port of a dotted TCP target: "a.b.c.d" (port 23) or "a.b.c.d:port".
struct TcpEndpoint {
    uint32_t address = 0; // in network byte order
    uint16_t port = 23;
};
// Empty for anything else: host names and IPv6 addresses (see
// parseTcpTargetText), 255.255.255.255, a port outside 1 to 65535 or with
// other characters than digits.
std::optional<TcpEndpoint> parseTcpTarget(std::string_view target);

// The unit's network interface over TCP (POSIX stream socket). The target is
// a dotted IPv4 address, a host name or a bracketed IPv6 address, each with
// an optional ":port" (parseTcpTargetText).
class TcpTransport final : public Transport {
public:
    static constexpr uint16_t kDefaultPort = TcpTarget::kDefaultPort;
    static constexpr int kConnectLimitMs = 10000;
    static constexpr int kNameLookupLimitMs = 5000;

    TcpTransport() : Transport(Tcp) {}
    ~TcpTransport() override;

    // How long open waits for an address that does not answer (default 10 s,
    // well inside the 29.5 s the connecting window allows), for all the
    // addresses of a name together.
    void setConnectLimitMs(int ms) { connectLimitMs_ = ms; }
    // How long open waits for a host name to resolve (default 5 s).
    void setNameLookupLimitMs(int ms) { nameLookupLimitMs_ = ms; }
    // What resolves host names (default: the system's resolver).
    void setNameResolver(NameResolver resolver) { resolver_ = std::move(resolver); }

    // Resolves a host name first (on a thread of its own, bounded), then
    // connects to its addresses in turn. On failure openFailure says why.
    bool open() override;
    bool close() override;
    // Sends what the socket takes now (waits up to 1 s for room); never raises SIGPIPE.
    bool write(const uint8_t* bytes, size_t count, size_t& written) override;
    // False when the peer has closed, on error, and after interruptRead.
    bool read(uint8_t* buffer, size_t count, size_t& got, int waitMs) override;
    // Shuts the socket for reading: a waiting read returns at once.
    void interruptRead() override;
    // Any thread: a name lookup or a connect under way gives up within 20 ms.
    void cancelOpen() override { cancelled_.store(true); }
    ConnectCause openFailure() const override { return failure_; }
    // "host:port" with the port in use ("[addr]:port" for IPv6); the target
    // as given when it is none of the forms.
    std::string shownTarget() const override;

private:
    int socket_ = -1;
    int connectLimitMs_ = kConnectLimitMs;
    int nameLookupLimitMs_ = kNameLookupLimitMs;
    NameResolver resolver_ = systemNameResolver;
    std::atomic<bool> cancelled_{false};
    ConnectCause failure_ = ConnectCause::None;
};

} // namespace tarvo
