#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tarvo::test {

// The far end of a TCP link that notes when every line arrives: a loopback
// listener for one client, answering "echo" with "echo." so that a link can
// connect. Each byte is stamped with the time the kernel received it (its
// receive time stamp, taken as the segment comes in), not the time this
// thread got round to reading it, so a busy machine does not shorten the gaps
// seen between lines.
class StampingPeer {
public:
    using Stamp = std::chrono::nanoseconds; // kernel receive time of a byte

    // One line as it arrived: its text, the stamp of its first byte, and the
    // stamp of the last byte of its line end (every byte below 32 before the
    // next text, so blank lines count with the line they follow); stamped
    // when the kernel stamped every byte of it.
    struct Arrival {
        std::string text;
        Stamp first{};
        Stamp lastOfLineEnd{};
        bool stamped = true;
    };

    StampingPeer(); // listens on 127.0.0.1 at a free port
    ~StampingPeer();
    StampingPeer(const StampingPeer&) = delete;
    StampingPeer& operator=(const StampingPeer&) = delete;

    std::string target() const { return "tcp://127.0.0.1:" + std::to_string(port_); }

    // Waits until a line with this text has arrived and the next has begun
    // (so its line end is complete), at most timeoutMs.
    bool waitForEnded(const std::string& text, int timeoutMs) const;
    // The lines whose line end is complete (a following line has begun).
    std::vector<Arrival> endedLines() const;
    // Whether the kernel has begun to stamp what arrives: it turns its
    // stamping on shortly after the peer asks for it, so the first bytes of
    // a connection may come without.
    bool stamping() const { return stamping_.load(); }

private:
    void serve();
    void take(char byte, Stamp stamp);
    void reply(const char* bytes);

    int listener_ = -1;
    int client_ = -1; // this peer's thread only
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> stamping_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<Arrival> lines_; // the last one may still be arriving
    bool inLineEnd_ = true;
};

} // namespace tarvo::test
