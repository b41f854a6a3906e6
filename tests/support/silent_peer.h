#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace tarvo::testing {

// A loopback listener that accepts one connection, reads what comes and
// never sends a byte: a peer that is not a unit and never answers.
class SilentPeer {
public:
    SilentPeer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size);
        ::listen(listener_, 1);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] {
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            char bytes[64];
            while (::recv(client, bytes, sizeof bytes, 0) > 0) heard_.store(true);
            ::close(client);
        });
    }
    ~SilentPeer() {
        ::shutdown(listener_, SHUT_RDWR); // ends an accept that still waits
        thread_.join();
        ::close(listener_);
    }
    SilentPeer(const SilentPeer&) = delete;
    SilentPeer& operator=(const SilentPeer&) = delete;

    // "127.0.0.1:<port>", the address of a saved connection.
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
    std::string target() const { return "tcp://" + address(); }
    // Whether the client has sent its first bytes (its handshake has begun).
    bool heard() const { return heard_.load(); }

private:
    int listener_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> heard_{false};
    std::thread thread_;
};

} // namespace tarvo::testing
