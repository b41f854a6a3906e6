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

    // Called on the posting thread, under the queue's lock, after an event was
    // queued into an empty queue, so the main loop can be woken. It must not
    // call back into the queue. May be empty.
    void setWakeup(std::function<void()> wakeup);

    void post(int32_t id, int64_t first, int64_t second) override;
    std::optional<LinkEvent> take();
    size_t size() const;

private:
    mutable std::mutex mutex_;
    std::deque<LinkEvent> events_;
    std::function<void()> wakeup_;
};

} // namespace tarvo::platform
