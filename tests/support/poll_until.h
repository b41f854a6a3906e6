#pragma once
#include <chrono>
#include <functional>
#include <thread>

namespace tarvo::testing {

// Asks done() every few milliseconds until it holds or limitMs have passed;
// whether it held. For tests whose other side runs on threads of its own
// (no event loop to turn meanwhile).
inline bool pollUntil(const std::function<bool()>& done, int limitMs = 5000) {
    constexpr auto kPollEvery = std::chrono::milliseconds(5);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(kPollEvery);
    }
    return true;
}

} // namespace tarvo::testing
