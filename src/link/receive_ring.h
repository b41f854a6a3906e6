#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>
#include <span>
#include <string>

#include "link/link_clock.h"

namespace tarvo {

class Transport;

// The link's receive storage: 1024 bytes used as a ring, never more than 1023
// unread. The reader thread owns it while it runs; a handler reads it only
// while the reader thread is stopped at a hand-over.
class ReceiveRing {
public:
    static constexpr int kSize = 1024;
    static constexpr int64_t kNoDeadline = std::numeric_limits<int64_t>::max();

    // The transport fill() reads from, and the test that the link is still
    // connected (checked before every read and during the pauses after failed reads).
    void attach(Transport* transport, std::function<bool()> stillConnected);
    // Sees every run of bytes as it arrives, before anything is parsed; empty: none.
    void setArrivalWatcher(std::function<void(std::span<const uint8_t>)> watcher) { arrivals_ = std::move(watcher); }
    // The clock of the deadlines and of lastByteMs() (default: the tick clock).
    void setClock(LinkClock* clock);
    // Forgets the transport, the test and the watcher.
    void detach();
    // Empties the ring (positions 0) and forgets the connection's first bytes.
    void reset();

    // Makes at least need bytes available, reading ahead up to want in total.
    // Gives up (false) when need is not below kSize, when the link is no longer
    // connected, after four failed reads in a row (pauses of 100, 200, 400 ms
    // between them) or once the clock reaches deadlineMs.
    bool fill(int need, int want, int64_t deadlineMs = kNoDeadline);

    int buffered() const { return (write_ - read_ + kSize) % kSize; }
    bool empty() const { return read_ == write_; }
    // Takes one byte; 0 and nothing taken when empty.
    uint8_t take();
    // The byte offset places after the read position; 0 when not buffered.
    uint8_t peek(int offset = 0) const;
    // Skips n bytes, never past the write position.
    void skip(int n);
    // End of the contiguous readable run that contains position.
    int runEnd(int position) const;
    int readPosition() const { return read_; }
    int writePosition() const { return write_; }
    const uint8_t* storage() const { return storage_.data(); }

    // The first (up to 4) bytes received since the last reset(); any thread.
    std::string firstBytes() const;
    // When the last byte arrived (milliseconds of the clock); 0 when none since the last reset(). Any thread.
    int64_t lastByteMs() const { return lastByteMs_.load(); }

    // Places both positions (empty ring) at position; for tests of the wrap.
    void resetAt(int position);

private:
    bool readMore(int want, int64_t deadlineMs);

    std::array<uint8_t, kSize> storage_{};
    int read_ = 0;
    int write_ = 0;
    Transport* transport_ = nullptr;
    std::atomic<LinkClock*> clock_{&tickLinkClock()};
    std::function<bool()> stillConnected_;
    std::function<void(std::span<const uint8_t>)> arrivals_;
    std::atomic<int64_t> lastByteMs_{0};
    mutable std::mutex firstMutex_;
    std::string first_;
};

} // namespace tarvo
