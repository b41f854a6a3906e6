#pragma once
#include <algorithm>
#include <atomic>
#include <cstdint>

namespace tarvo {

// Notices a unit that has gone quiet. While its meter and clock reports are
// on, a unit sends something several times a second; once the watch is armed
// (the session is up), no byte for the limit means the link is lost, even
// when the transport itself still looks open. A limit of 0 turns it off.
// Any thread.
class SilenceWatch {
public:
    void setLimitMs(int ms) { limitMs_.store(std::max(ms, 0)); }
    int limitMs() const { return limitMs_.load(); }

    // Starts watching, counting from nowMs.
    void arm(int64_t nowMs) {
        since_.store(nowMs);
        armed_.store(true);
    }
    void disarm() { armed_.store(false); }
    bool armed() const { return armed_.load(); }

    // Counts from nowMs again: listening resumes after a pause in which the
    // reader did not read (bytes may have waited in the transport meanwhile).
    void restart(int64_t nowMs) { since_.store(nowMs); }

    // Whether the limit has passed since the later of the last received byte
    // (lastByteMs) and the last arm or restart.
    bool expired(int64_t nowMs, int64_t lastByteMs) const {
        const int limit = limitMs_.load();
        return armed_.load() && limit > 0 && nowMs - std::max(since_.load(), lastByteMs) >= limit;
    }

private:
    std::atomic<int> limitMs_{0};
    std::atomic<bool> armed_{false};
    std::atomic<int64_t> since_{0};
};

} // namespace tarvo
