#include "link/shared_lock.h"

namespace tarvo {

// One mutex guards the counters, so that deciding to wait and starting to wait
// are one step; the gates are condition variables with explicit state (an
// opening count for the shared gate, a single pass for the exclusive gate), so
// a gate opened just before a waiter arrives is never missed.

void SharedLock::lockShared() {
    std::unique_lock lock(guard_);
    if (exclusive_ > 0) {
        // The thread that opens the gate counts this one as active.
        ++waitingShared_;
        const uint64_t seen = sharedOpenings_;
        sharedGate_.wait(lock, [&] { return sharedOpenings_ != seen; });
        return;
    }
    ++activeShared_;
}

void SharedLock::lockExclusive() {
    std::unique_lock lock(guard_);
    ++exclusive_;
    if (exclusive_ == 1 && activeShared_ == 0) return;
    exclusiveGate_.wait(lock, [&] { return exclusivePass_; });
    exclusivePass_ = false;
}

void SharedLock::unlock() {
    std::lock_guard lock(guard_);
    if (activeShared_ > 0) {
        if (--activeShared_ == 0 && exclusive_ > 0) {
            exclusivePass_ = true;
            exclusiveGate_.notify_one();
        }
        return;
    }
    --exclusive_;
    if (exclusive_ > 0) {
        exclusivePass_ = true; // exactly one exclusive waiter goes
        exclusiveGate_.notify_one();
    } else if (waitingShared_ > 0) {
        activeShared_ += waitingShared_;
        waitingShared_ = 0;
        ++sharedOpenings_;
        sharedGate_.notify_all();
    }
}

} // namespace tarvo
