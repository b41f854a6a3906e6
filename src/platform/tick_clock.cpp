/*
 * Reads and sleeps on one steady clock, so the deadlines of sleepUntilUs compare directly with
 * readings of tickUs.
 */
#include "platform/tick_clock.h"

#include <chrono>
#include <thread>

namespace tarvo::platform {

namespace {

using Clock = std::chrono::steady_clock;

template <class Unit>
int64_t ticks() {
    // duration_cast drops the fraction: 1999 microseconds read as 1 in milliseconds.
    return std::chrono::duration_cast<Unit>(Clock::now().time_since_epoch()).count();
}

} // namespace

int64_t tickMs() { return ticks<std::chrono::milliseconds>(); }

int64_t tickUs() { return ticks<std::chrono::microseconds>(); }

// Negative values yield just as 0 does.
void sleepMs(int ms) {
    if (ms <= 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void sleepUntilUs(int64_t untilUs) {
    // A wake before the time (a signal, a spurious wake) sleeps again.
    const Clock::time_point until{std::chrono::microseconds(untilUs)};
    while (Clock::now() < until) std::this_thread::sleep_until(until);
}

} // namespace tarvo::platform
