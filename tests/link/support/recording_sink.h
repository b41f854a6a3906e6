/*
 * Stores posted events under a mutex so that a test can inspect them while the link's threads go
 * on posting. post() appends and wakes the waiters, and events() returns a copy that later posts
 * do not change.
 */
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/event_sink.h"
#include "platform/tick_clock.h"

namespace tarvo::test {

// Collects the link events the link posts, with the tick of their arrival.
class RecordingSink final : public platform::EventSink {
public:
    struct Event {
        int32_t id;
        int64_t first;
        int64_t second;
        int64_t atMs;
    };

    void post(int32_t id, int64_t first, int64_t second) override {
        {
            std::lock_guard lock(mutex_);
            events_.push_back({id, first, second, platform::tickMs()});
        }
        // Notified after the lock is released, so a woken waiter need not block on the mutex.
        arrived_.notify_all();
    }

    std::vector<Event> events(int32_t id) const {
        std::lock_guard lock(mutex_);
        std::vector<Event> out;
        for (const auto& e : events_)
            if (e.id == id) out.push_back(e);
        return out;
    }

    bool waitFor(int32_t id, size_t times, int timeoutMs) const {
        std::unique_lock lock(mutex_);
        return arrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
            // Recounts the whole list at each wake-up, so times is a total that includes events
            // posted before the call.
            size_t n = 0;
            for (const auto& e : events_) n += e.id == id;
            return n >= times;
        });
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    std::vector<Event> events_;
};

} // namespace tarvo::test
