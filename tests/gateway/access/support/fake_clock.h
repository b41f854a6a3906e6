#pragma once
#include "gateway/access/access_clock.h"

#include <chrono>
#include <memory>

namespace tarvo::testing {

// A clock that moves only when the test says so.
class FakeClock {
public:
    gateway::AccessClock clock() const {
        return [now = now_] { return *now; };
    }
    void advance(std::chrono::milliseconds step) { *now_ += step; }

private:
    std::shared_ptr<std::chrono::steady_clock::time_point> now_ =
        std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::steady_clock::time_point{} +
                                                                std::chrono::hours(1));
};

} // namespace tarvo::testing
