/*
 * One mutex guards the flag that set() raises and a successful wait lowers before unlocking, so
 * two waiters cannot both use up the same set().
 */
#include "platform/auto_reset_event.h"

#include <chrono>

namespace tarvo::platform {

void AutoResetEvent::set() {
    {
        std::lock_guard lock(mutex_);
        set_ = true;
    }
    changed_.notify_one();
}

void AutoResetEvent::reset() {
    std::lock_guard lock(mutex_);
    set_ = false;
}

void AutoResetEvent::wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return set_; });
    set_ = false;
}

bool AutoResetEvent::waitFor(int timeoutMs) {
    std::unique_lock lock(mutex_);
    // The predicate ignores spurious wake-ups and skips the wait if the flag is already up.
    if (timeoutMs > 0) changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return set_; });
    if (!set_) return false;
    set_ = false;
    return true;
}

} // namespace tarvo::platform
