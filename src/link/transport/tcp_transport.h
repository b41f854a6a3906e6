#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "link/transport/transport.h"

namespace tarvo {

// IPv4 address and port of a TCP target: "a.b.c.d" (port 23) or "a.b.c.d:port".
struct TcpEndpoint {
    uint32_t address = 0; // in network byte order
    uint16_t port = 23;
};
// Empty for anything else: host names (no lookup), 255.255.255.255, a port
// outside 1 to 65535 or with other characters than digits.
std::optional<TcpEndpoint> parseTcpTarget(std::string_view target);

// The unit's network interface over TCP (POSIX stream socket).
class TcpTransport final : public Transport {
public:
    static constexpr uint16_t kDefaultPort = 23;
    static constexpr int kConnectLimitMs = 10000;

    TcpTransport() : Transport(Tcp) {}
    ~TcpTransport() override;

    // How long open waits for an address that does not answer (default 10 s,
    // well inside the 29.5 s the connecting window allows).
    void setConnectLimitMs(int ms) { connectLimitMs_ = ms; }

    bool open() override;
    bool close() override;
    // Sends what the socket takes now (waits up to 1 s for room); never raises SIGPIPE.
    bool write(const uint8_t* bytes, size_t count, size_t& written) override;
    // False when the peer has closed, on error, and after interruptRead.
    bool read(uint8_t* buffer, size_t count, size_t& got, int waitMs) override;
    // Shuts the socket for reading: a waiting read returns at once.
    void interruptRead() override;

private:
    int socket_ = -1;
    int connectLimitMs_ = kConnectLimitMs;
};

} // namespace tarvo
