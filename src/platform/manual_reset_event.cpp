/*
 * Keeps a flag under a mutex and wakes every waiter when it is set; waiting only reads the flag,
 * so later callers pass too until reset().
 */
#include "platform/manual_reset_event.h"

#include <chrono>

namespace tarvo::platform {

void ManualResetEvent::set() {
    {
        std::lock_guard lock(mutex_);
        set_ = true;
    }
    changed_.notify_all();
}

void ManualResetEvent::reset() {
    std::lock_guard lock(mutex_);
    set_ = false;
}

bool ManualResetEvent::isSet() const {
    std::lock_guard lock(mutex_);
    return set_;
}

void ManualResetEvent::wait() const {
    std::unique_lock lock(mutex_);
    // A woken thread checks the flag again, so it keeps waiting if reset() got the lock first.
    changed_.wait(lock, [this] { return set_; });
}

bool ManualResetEvent::waitFor(int timeoutMs) const {
    std::unique_lock lock(mutex_);
    if (timeoutMs > 0) changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return set_; });
    return set_;
}

} // namespace tarvo::platform
