#pragma once
#include <condition_variable>
#include <mutex>

namespace tarvo::platform {

// An event that lets exactly one waiter through per set(): a successful wait
// resets it. Setting an event that is already set changes nothing.
class AutoResetEvent {
public:
    void set();
    void reset();
    // Waits until the event is set, resetting it; no time limit.
    void wait();
    // Waits at most timeoutMs (0: just tests); true when the event was set (and
    // has now been reset by this call), false on time-out.
    bool waitFor(int timeoutMs);
    // Tests without waiting; resets it when it was set.
    bool tryWait() { return waitFor(0); }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool set_ = false;
};

} // namespace tarvo::platform
