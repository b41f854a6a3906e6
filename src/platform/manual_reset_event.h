#pragma once
#include <condition_variable>
#include <mutex>

namespace tarvo::platform {

// An event that stays set, releasing every waiter, until reset() is called.
class ManualResetEvent {
public:
    explicit ManualResetEvent(bool initiallySet = false) : set_(initiallySet) {}

    void set();
    void reset();
    bool isSet() const;
    // Waits until the event is set; no time limit.
    void wait() const;
    // Waits at most timeoutMs (0: just tests); true when the event is set.
    bool waitFor(int timeoutMs) const;

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool set_;
};

} // namespace tarvo::platform
