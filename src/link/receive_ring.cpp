#include "link/receive_ring.h"

#include <algorithm>

#include "link/link_clock.h"
#include "link/link_timing.h"
#include "link/transport/transport.h"
#include "platform/tick_clock.h"

namespace tarvo {

void ReceiveRing::attach(Transport* transport, std::function<bool()> stillConnected) {
    transport_ = transport;
    stillConnected_ = std::move(stillConnected);
}

void ReceiveRing::setClock(LinkClock* clock) { clock_.store(clock ? clock : &tickLinkClock()); }

void ReceiveRing::detach() {
    transport_ = nullptr;
    stillConnected_ = nullptr;
    arrivals_ = nullptr;
}

void ReceiveRing::reset() {
    resetAt(0);
    lastByteMs_.store(0);
    std::lock_guard lock(firstMutex_);
    first_.clear();
}

// The second modulo brings negative positions into range: -1 becomes 1023.
void ReceiveRing::resetAt(int position) { read_ = write_ = ((position % kSize) + kSize) % kSize; }

std::string ReceiveRing::firstBytes() const {
    std::lock_guard lock(firstMutex_);
    return first_;
}

uint8_t ReceiveRing::take() {
    if (empty()) return 0;
    uint8_t byte = storage_[static_cast<size_t>(read_)];
    read_ = (read_ + 1) % kSize;
    return byte;
}

uint8_t ReceiveRing::peek(int offset) const {
    if (offset < 0 || offset >= buffered()) return 0;
    return storage_[static_cast<size_t>((read_ + offset) % kSize)];
}

void ReceiveRing::skip(int n) {
    n = std::clamp(n, 0, buffered());
    read_ = (read_ + n) % kSize;
}

// With read_ 1000 and write_ 10, position 1000 gives 1024 and position 0 gives 10. A position at
// or past the unread bytes gives 0.
int ReceiveRing::runEnd(int position) const {
    if (write_ < read_ && position >= read_) return kSize;
    if (position < write_) return write_;
    return 0;
}

bool ReceiveRing::readMore(int want, int64_t deadlineMs) {
    // Bytes end the wait at once; it lasts until the deadline at most.
    const int64_t left = deadlineMs - clock_.load()->nowMs();
    const int waitMs = static_cast<int>(std::clamp<int64_t>(left, 0, link_timing::kReadWait));
    // Up to the end of the storage at most; the next read continues at its start.
    const int missing = want - buffered();
    const int ask = std::min(missing, kSize - write_);
    size_t got = 0;
    if (!transport_->read(storage_.data() + write_, static_cast<size_t>(ask), got, waitMs)) return false;
    if (got > 0) {
        lastByteMs_.store(clock_.load()->nowMs());
        if (arrivals_) arrivals_(std::span<const uint8_t>(storage_.data() + write_, got));
        std::lock_guard lock(firstMutex_);
        for (size_t i = 0; i < got && first_.size() < 4; ++i)
            first_.push_back(static_cast<char>(storage_[static_cast<size_t>(write_) + i]));
    }
    write_ = (write_ + static_cast<int>(got)) % kSize;
    return true;
}

bool ReceiveRing::fill(int need, int want, int64_t deadlineMs) {
    if (need >= kSize) return false;
    want = std::clamp(want, need, kSize - 1);
    int pause = 100;
    int failures = 0;
    while (buffered() < need) {
        if (!transport_ || !stillConnected_ || !stillConnected_()) return false;
        if (clock_.load()->nowMs() >= deadlineMs) return false;
        if (readMore(want, deadlineMs)) {
            pause = 100;
            failures = 0;
            continue;
        }
        if (++failures >= 4) return false;
        // Pause in short slices, so that a disconnect or a deadline is seen at once.
        const int64_t until = platform::tickMs() + pause;
        while (platform::tickMs() < until) {
            if (!stillConnected_() || clock_.load()->nowMs() >= deadlineMs) return false;
            platform::sleepMs(static_cast<int>(std::min<int64_t>(link_timing::kStopCheck, until - platform::tickMs())));
        }
        pause *= 2;
    }
    return true;
}

} // namespace tarvo
