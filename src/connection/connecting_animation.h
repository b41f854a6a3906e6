#pragma once
#include <array>
#include <atomic>
#include <cstdint>

namespace tarvo {

// The steps of the "Connecting..." window: every 500 ms, while the attempt
// is pending, the next of five icons; after 59 steps (29.5 s) the attempt
// is given up. The attempt's result is one atomic value that the attempt,
// the time-out and the user's Cancel race for: whoever replaces "pending"
// first decides.
class ConnectingAnimation {
public:
    static constexpr int32_t kPending = -1000;
    static constexpr int kSteps = 59;
    static constexpr int kStepMs = 500;
    static constexpr std::array<int, 5> kIcons = {176, 180, 179, 178, 177};

    enum class Step {
        ShowIcon, // show icon()
        Done,     // the attempt ended (or the time-out was already taken): close the window
        TimedOut, // this step gave up the attempt: close the window, report the time-out
    };

    explicit ConnectingAnimation(std::atomic<int32_t>& result, int steps = kSteps) : result_(result), steps_(steps) {}

    Step tick();
    int icon() const { return kIcons[static_cast<size_t>((shown_ - 1) % static_cast<int>(kIcons.size()))]; }
    int stepsTaken() const { return shown_; }

private:
    std::atomic<int32_t>& result_;
    int steps_;
    int shown_ = 0;
    bool finished_ = false;
};

} // namespace tarvo
