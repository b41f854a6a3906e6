#include "support/fake_link_clock.h"

#include <algorithm>
#include <chrono>

#include "platform/auto_reset_event.h"

namespace tarvo::testing {

namespace {

// How often a wait looks at its event between moves of the clock (real ms).
constexpr int kEventPollMs = 1;
// How long a thread must have waited before the driver moves the clock on.
constexpr auto kDriverQuiet = std::chrono::milliseconds(5);
// How far the driver moves a clock that is read but not waited on.
constexpr int64_t kReadStepMs = 20;

} // namespace

int64_t FakeLinkClock::nowMs() {
    std::lock_guard lock(mutex_);
    ++readsSinceMove_;
    return now_;
}

bool FakeLinkClock::advanceIfRead(int64_t ms) {
    std::lock_guard lock(mutex_);
    if (readsSinceMove_ == 0) return false;
    now_ += ms;
    ++moves_;
    readsSinceMove_ = 0;
    changed_.notify_all();
    return true;
}

bool FakeLinkClock::waitFor(platform::AutoResetEvent& event, int ms) {
    if (event.tryWait()) return true;
    std::unique_lock lock(mutex_);
    auto self = waiters_.insert(waiters_.end(), Waiter{now_ + std::max(ms, 0), moves_});
    changed_.notify_all();
    while (now_ < self->until) {
        lock.unlock();
        const bool set = event.waitFor(kEventPollMs);
        lock.lock();
        if (set) {
            waiters_.erase(self);
            changed_.notify_all();
            return true;
        }
        if (self->seen != moves_) {
            self->seen = moves_;
            changed_.notify_all();
        }
    }
    waiters_.erase(self);
    changed_.notify_all();
    return false;
}

void FakeLinkClock::advanceTo(int64_t ms) {
    std::lock_guard lock(mutex_);
    now_ = std::max(now_, ms);
    ++moves_;
    readsSinceMove_ = 0;
    changed_.notify_all();
}

int64_t FakeLinkClock::waitingUntil(int realLimitMs) {
    std::unique_lock lock(mutex_);
    auto settled = [this] {
        return std::any_of(waiters_.begin(), waiters_.end(),
                           [this](const Waiter& w) { return w.seen == moves_ && w.until > now_; });
    };
    if (!changed_.wait_for(lock, std::chrono::milliseconds(realLimitMs), settled)) return -1;
    int64_t end = INT64_MAX;
    for (const Waiter& w : waiters_)
        if (w.seen == moves_ && w.until > now_) end = std::min(end, w.until);
    return end;
}

bool FakeLinkClock::stepTo(int64_t ms, int realLimitMs) {
    for (;;) {
        const int64_t end = waitingUntil(realLimitMs);
        if (end < 0) return false;
        if (end > ms) {
            advanceTo(ms);
            return waitingUntil(realLimitMs) >= 0;
        }
        advanceTo(end);
    }
}

FakeClockInUse::~FakeClockInUse() {
    // Far enough for every limit of the link, not so far that sums overflow.
    constexpr int64_t kBeyondEveryLimit = int64_t{1} << 40;
    clock_.advanceTo(kBeyondEveryLimit);
    if (link_.state() == LinkState::Connected) link_.disconnect();
    link_.setClock(nullptr);
}

FakeClockDriver::FakeClockDriver(FakeLinkClock& clock) : clock_(clock) {
    thread_ = std::thread([this] {
        std::unique_lock lock(mutex_);
        while (!stop_) {
            lock.unlock();
            const int64_t end = clock_.waitingUntil(static_cast<int>(kDriverQuiet.count()));
            lock.lock();
            if (stop_) break;
            if (end < 0) {
                clock_.advanceIfRead(kReadStepMs);
                continue;
            }
            // Still waiting after a quiet spell: let the wait's time pass.
            if (stopped_.wait_for(lock, kDriverQuiet, [this] { return stop_; })) break;
            if (clock_.waitingUntil(0) == end) clock_.advanceTo(end);
        }
    });
}

FakeClockDriver::~FakeClockDriver() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    stopped_.notify_all();
    thread_.join();
}

} // namespace tarvo::testing
