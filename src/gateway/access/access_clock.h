#pragma once
#include <chrono>
#include <functional>

namespace tarvo::gateway {

// The monotonic time that sessions and login waits are measured on; tests
// hand in a clock of their own to step over an expiry or a wait.
using AccessClock = std::function<std::chrono::steady_clock::time_point()>;

inline AccessClock steadyAccessClock() {
    return [] { return std::chrono::steady_clock::now(); };
}

} // namespace tarvo::gateway
