#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace tarvo {

// A lock held by many readers or by one writer. A writer that waits keeps new
// readers out, so writers go first. Not re-entrant: a thread that holds it
// must not take it again. Every wait is without a time limit.
class SharedLock {
public:
    SharedLock() = default;
    SharedLock(const SharedLock&) = delete;
    SharedLock& operator=(const SharedLock&) = delete;

    void lockShared();
    void lockExclusive();
    // Releases a shared hold when shared holders are active, otherwise the
    // exclusive hold.
    void unlock();

    class Shared {
    public:
        explicit Shared(SharedLock& lock) : lock_(lock) { lock_.lockShared(); }
        ~Shared() { lock_.unlock(); }
        Shared(const Shared&) = delete;
        Shared& operator=(const Shared&) = delete;

    private:
        SharedLock& lock_;
    };

    class Exclusive {
    public:
        explicit Exclusive(SharedLock& lock) : lock_(lock) { lock_.lockExclusive(); }
        ~Exclusive() { lock_.unlock(); }
        Exclusive(const Exclusive&) = delete;
        Exclusive& operator=(const Exclusive&) = delete;

    private:
        SharedLock& lock_;
    };

private:
    std::mutex guard_;
    std::condition_variable sharedGate_;
    std::condition_variable exclusiveGate_;
    int32_t waitingShared_ = 0;
    int32_t activeShared_ = 0;
    int32_t exclusive_ = 0;       // exclusive holder and waiters
    uint64_t sharedOpenings_ = 0; // counts the openings of the shared gate
    bool exclusivePass_ = false;  // lets exactly one exclusive waiter in
};

} // namespace tarvo
