#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

#include "platform/event_sink.h"

namespace tarvo::platform {

struct LinkEvent {
    int32_t id = 0;
    int64_t first = 0;
    int64_t second = 0;
};

// The queue of link events bound for the main thread. Any thread posts; the
// main loop takes them in posting order. Nothing is dropped: a consecutive
// repeat of the meter event is merged into one, since it carries no data of
// its own (the meter cells hold the readings).
class MainThreadEventQueue final : public EventSink {
public:
    static constexpr int32_t kMeterEvent = 1028;

    // Called on the posting thread, under the queue's lock, when an event is
    // queued and the main loop has not been woken since the queue was last
    // emptied. It must not call back into the queue. May be empty.
    void setWakeup(std::function<void()> wakeup);
    // Events of this id are queued without waking the main loop: the main
    // thread collects them on a timer of its own. Any other event still wakes
    // it, and all are taken in posting order.
    void setQuietEvent(std::optional<int32_t> id);

    void post(int32_t id, int64_t first, int64_t second) override;
    std::optional<LinkEvent> take();
    size_t size() const;

private:
    mutable std::mutex mutex_;
    std::deque<LinkEvent> events_;
    std::function<void()> wakeup_;
    std::optional<int32_t> quiet_;
    bool woken_ = false;
};

} // namespace tarvo::platform
