#include "platform/main_thread_event_queue.h"

namespace tarvo::platform {

void MainThreadEventQueue::setWakeup(std::function<void()> wakeup) {
    std::lock_guard lock(mutex_);
    wakeup_ = std::move(wakeup);
}

void MainThreadEventQueue::setQuietEvent(std::optional<int32_t> id) {
    std::lock_guard lock(mutex_);
    quiet_ = id;
}

void MainThreadEventQueue::post(int32_t id, int64_t first, int64_t second) {
    // The wake-up runs under the lock, so setWakeup({}) returns only after
    // any wake-up in flight has finished: its target can then go away.
    std::lock_guard lock(mutex_);
    if (id == kMeterEvent && !events_.empty() && events_.back().id == kMeterEvent) return;
    events_.push_back({id, first, second});
    if (!woken_ && id != quiet_) {
        woken_ = true;
        if (wakeup_) wakeup_();
    }
}

std::optional<LinkEvent> MainThreadEventQueue::take() {
    std::lock_guard lock(mutex_);
    if (events_.empty()) {
        woken_ = false;
        return std::nullopt;
    }
    LinkEvent e = events_.front();
    events_.pop_front();
    if (events_.empty()) woken_ = false;
    return e;
}

size_t MainThreadEventQueue::size() const {
    std::lock_guard lock(mutex_);
    return events_.size();
}

} // namespace tarvo::platform
